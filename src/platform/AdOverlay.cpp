#include "platform/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/OfflineAds.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace eq {

namespace {

constexpr size_t kLabelRoom = 128;

// ---- Colours of the look ----
constexpr Color kShade{0.02f, 0.03f, 0.06f, 0.94f};
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1};
constexpr Color kBadge{0.2f, 0.22f, 0.28f, 1};
constexpr Color kPaper{0.96f, 0.96f, 0.98f, 1};
constexpr Color kInk{0.12f, 0.14f, 0.2f, 1};
constexpr Color kSoftInk{0.3f, 0.33f, 0.4f, 1};
// Partly transparent, so the product's colour shows through the empty part of the bar.
constexpr Color kBarBack{0, 0, 0, 0.35f};
constexpr Color kBarFill{1, 0.85f, 0.2f, 1};

// Slicing is applied only when there is a picture to slice; an empty name leaves a plain block of
// colour.
Image& Picture(GameObject& go, const std::string& sprite, Color color, bool sliced = false) {
    Image& image = go.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    if (sliced && !sprite.empty()) image.type = Image::Type::Sliced;
    return image;
}

Text& Label(GameObject& go, std::string text, float size, Color color) {
    Text& label = go.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    return label;
}

}  // namespace

// False before Start as well, when advert is still null.
bool AdOverlay::visible() const {
    return advert && advert->activeSelf();
}

void AdOverlay::Start() {
    // Must come before Mirror, which does nothing until the widgets exist.
    Build();
    Mirror();
}

void AdOverlay::Update() {
    // Real time: the game clock stands still while an advert shows.
    if (service) service->Tick(Time::unscaledDeltaTime());
    // After the tick, so the widgets show this frame's state and not the last one's.
    Mirror();
}

// ==== The widgets ====

void AdOverlay::Build() {
    // Its own canvas, above every screen.
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) canvas = &gameObject().AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;

    GameObject& root = gameObject().CreateChild("Advert");
    RectTransform::Of(root).Stretch();
    advert = &root;

    // Takes every touch, so nothing under the advert can be pressed.
    GameObject& shade = root.CreateChild("Shade");
    RectTransform::Of(shade).Stretch();
    Picture(shade, "", kShade);

    title = &Label(RectTransform::CreateChildAt(root, "Title", {0.5f, 1}, {500, 60}, {0, -70}),
                   "ADVERTISEMENT", 30, kMuted);

    GameObject& badge =
        RectTransform::CreateChildAt(root, "Countdown", {1, 1}, {88, 88}, {-70, -70});
    Picture(badge, badgeSprite, kBadge).raycastTarget = false;
    GameObject& seconds = badge.CreateChild("Seconds");
    RectTransform::Of(seconds).Stretch();
    countdownLabel = &Label(seconds, "", 44, Color::white());
    badge_ = &badge;

    GameObject& close = RectTransform::CreateChildAt(root, "Close", {1, 1}, {88, 88}, {-70, -70});
    Picture(close, badgeSprite, kBadge);
    GameObject& cross = close.CreateChild("X");
    RectTransform::Of(cross).Stretch();
    if (closeSprite.empty()) {
        Label(cross, "X", 48, Color::white());
    } else {
        RectTransform::Of(cross).SetOffsetMin({18, 18});
        RectTransform::Of(cross).SetOffsetMax({-18, -18});
        Picture(cross, closeSprite, Color::white());
    }
    closeButton = &close.AddComponent<Button>();
    closeButton->onClick = [this] {
        if (service) service->CloseAdvert();
    };

    // ---- The advert itself: a tap anywhere on it is a click ----
    GameObject& panel =
        RectTransform::CreateChildAt(root, "Panel", {0.5f, 0.5f}, {640, 900}, {0, 10});
    Picture(panel, panelSprite, kPaper, true);
    advertButton = &panel.AddComponent<Button>();
    advertButton->pressedScale = 0.98f;
    advertButton->onClick = [this] {
        if (service) service->ClickAdvert();
    };

    GameObject& screen =
        RectTransform::CreateChildAt(panel, "Video", {0.5f, 1}, {600, 470}, {0, -255});
    screen_ = &Picture(screen, "", Color::white());
    icon_ =
        &Picture(RectTransform::CreateChildAt(screen, "Icon", {0.5f, 0.5f}, {260, 260}, {0, 20}),
                 "", Color::white());
    icon_->preserveAspect = true;
    play_ = &RectTransform::CreateChildAt(screen, "Play", {0, 1}, {80, 80}, {60, -60});
    Picture(*play_, playSprite, Color::white());
    GameObject& bar =
        RectTransform::CreateChildAt(screen, "Progress", {0.5f, 0}, {560, 22}, {0, 30});
    Picture(bar, barSprite, kBarBack, true);
    GameObject& fill = bar.CreateChild("Fill");
    RectTransform::Of(fill).Stretch();
    progressFill = &Picture(fill, "", kBarFill);
    progressFill->type = Image::Type::Filled;
    progressFill->fillMethod = Image::FillMethod::Horizontal;
    progressFill->fillAmount = 0;

    productLabel =
        &Label(RectTransform::CreateChildAt(panel, "Product", {0.5f, 1}, {600, 80}, {0, -545}), "",
               54, kInk);
    taglineLabel =
        &Label(RectTransform::CreateChildAt(panel, "Tagline", {0.5f, 1}, {560, 100}, {0, -630}), "",
               30, kSoftInk);
    taglineLabel->wrap = true;

    GameObject& cta =
        RectTransform::CreateChildAt(panel, "PlayFree", {0.5f, 0}, {380, 110}, {0, 100});
    cta_ = &Picture(cta, buttonSprite, Color::white(), true);
    GameObject& ctaText = cta.CreateChild("Label");
    RectTransform::Of(ctaText).Stretch();
    Text& ctaLabel = Label(ctaText, "PLAY FREE", 40, Color::white());
    ctaLabel.outlineColor = Color(0, 0, 0, 0.35f);
    ctaLabel.outlineWidth = 2;

    statusLabel =
        &Label(RectTransform::CreateChildAt(root, "Status", {0.5f, 0}, {660, 60}, {0, 90}), "", 30,
               kMuted);
    // Room for the longest text each of these labels is given (a product's tagline, the
    // status line: under a hundred characters), so an advert's first frame allocates nothing.
    for (Text* label : {productLabel, taglineLabel, statusLabel, countdownLabel})
        label->text.reserve(kLabelRoom);
    root.SetActive(false);
}

// ==== Following the service ====

void AdOverlay::ShowProduct(int show, bool rewarded) {
    // With no products the widgets keep whatever they showed before.
    if (products.empty()) return;
    // Shows are counted from 1. With three products, shows 1, 2, 3 and 4 pick entries 0, 1, 2 and
    // 0.
    const Product& p = products[static_cast<size_t>(show - 1) % products.size()];
    productLabel->text = p.name;
    taglineLabel->text = p.tagline;
    screen_->color = p.color;
    cta_->color = p.color;
    icon_->sprite = p.icon;
    // Switched off when there is no icon, because an image with an empty name would draw as a
    // white square.
    icon_->gameObject().SetActive(!p.icon.empty());
    play_->SetActive(rewarded);
}

void AdOverlay::Mirror() {
    if (!advert) return;
    // Losing the service hides an advert that was on screen.
    if (!service) {
        if (advert->activeSelf()) advert->SetActive(false);
        return;
    }
    const OfflineAds::Report r = service->report();
    if (!r.showing) {
        if (advert->activeSelf()) advert->SetActive(false);
        return;
    }
    const bool rewarded = *r.showing == AdUnit::RewardedVideo;
    // A changed show count means a new advert, even if the previous one was never seen to end.
    // Resetting both markers to -1, which no status uses, makes the labels below be written
    // afresh.
    if (shownAdvert_ != r.shows) {
        shownAdvert_ = r.shows;
        shownSeconds_ = shownStatus_ = -1;
        ShowProduct(r.shows, rewarded);
    }
    // Switched on only after the product is set, so the previous one does not reappear.
    if (!advert->activeSelf()) advert->SetActive(true);

    // Labels change only when what they say does, so a showing advert allocates nothing.
    const int seconds = static_cast<int>(std::ceil(r.secondsLeft));
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdownLabel->text = std::to_string(seconds);
    }
    badge_->SetActive(!r.closable);
    closeButton->gameObject().SetActive(r.closable);
    // With 2 of 5 seconds left the bar is 0.6 full. A duration of 0 shows a full bar and avoids
    // dividing by zero.
    progressFill->fillAmount = r.duration > 0 ? 1 - r.secondsLeft / r.duration : 1;

    // The number indexes kStatus, so the two must stay in step: 0 and 1 are a rewarded video
    // before and after earning, 2 and 3 another advert before and after it can be closed. Entry 3
    // is blank.
    const int status = rewarded ? (r.earned ? 1 : 0) : (r.closable ? 3 : 2);
    if (status != shownStatus_) {
        shownStatus_ = status;
        static const char* const kStatus[] = {"Watch to the end for your reward", "Reward earned!",
                                              "The advert can be closed when the time is up", ""};
        statusLabel->text = kStatus[status];
    }
}

}  // namespace eq
