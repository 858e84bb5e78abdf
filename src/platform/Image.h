// Image — a picture or a plain colour filling its object's rect on a canvas: panels, icons,
// badges, bars that fill up, and the invisible catchers that take touches.
//
// Types:
//   Simple  the picture stretched over the rect (or fitted inside it with preserveAspect)
//   Sliced  the picture's border pixels kept at one canvas unit each, the middle stretched
//   Filled  only fillAmount of the rect drawn, from fillOrigin:
//             Horizontal  0 from the left, 1 from the right
//             Vertical    0 from the bottom, 1 from the top
//             Radial360   a sweep about the centre starting at 0 bottom, 1 right, 2 top,
//                         3 left, clockwise or not
// The colour multiplies the picture (and a Button's tint on the same object multiplies in
// too). An image with raycastTarget takes touches over its rect even when fully transparent.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Rect.h"

namespace eq {

class Image : public Component {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;  // picture name, empty = plain colour
    Color color;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;  // 0..1
    bool preserveAspect = false;
    bool raycastTarget = true;

    // Where a Simple image with preserveAspect draws a picture of that size inside rect: as
    // large as fits, centred. Any other case draws over the whole rect.
    Rect DrawRect(const Rect& rect, int pictureWidth, int pictureHeight) const;
    // Sizes the rect to the picture's pixels (one canvas unit each); the log says so when the
    // picture is unknown.
    void SetNativeSize();

protected:
    void Awake() override;
};

}  // namespace eq
