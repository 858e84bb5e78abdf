/*
 * Fits a picture's shape to the object's rect, either by shrinking the drawn area inside the rect
 * or by resizing the rect to the picture.
 */
#include "platform/Image.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace eq {

void Image::Awake() {
    RectTransform::Of(gameObject());
}

Rect Image::DrawRect(const Rect& rect, int pictureWidth, int pictureHeight) const {
    // Sizes of zero or less leave here too, which keeps the divisions below defined.
    if (!preserveAspect || type != Type::Simple || pictureWidth <= 0 || pictureHeight <= 0 ||
        rect.width <= 0 || rect.height <= 0)
        return rect;
    const float picture = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
    const float box = rect.width / rect.height;
    Rect out = rect;
    // A 200 x 100 picture in a 100 x 100 rect has ratio 2 against 1, so the height becomes 50 and
    // y moves up 25. Equal ratios take the other branch and give the rect back.
    if (picture > box) {
        out.height = rect.width / picture;
        out.y += (rect.height - out.height) * 0.5f;
    } else {
        out.width = rect.height * picture;
        out.x += (rect.width - out.width) * 0.5f;
    }
    return out;
}

void Image::SetNativeSize() {
    const Picture* picture = sprite.empty() ? nullptr : world().resources().LoadPicture(sprite);
    if (!picture || picture->empty()) {
        Log::Warning("Image on " + gameObject().name() + ": no picture \"" + sprite +
                     "\" to take a size from");
        return;
    }
    RectTransform& rt = RectTransform::Of(gameObject());
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                 static_cast<float>(picture->width));
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                 static_cast<float>(picture->height));
}

}  // namespace eq
