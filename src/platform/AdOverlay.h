// AdOverlay — the full-screen advert of the offline service: it ticks OfflineAds once a frame on
// real time and shows what the service has on screen, over everything else.
//
//   +---------------------------+
//   |  ADVERTISEMENT        (5) |   the countdown, then the close control in its place
//   |  +---------------------+  |
//   |  |   the "video": the  |  |   a made-up product (name, tagline, colour, icon);
//   |  |   product's picture |  |   a tap on it is a click on the advert
//   |  |  =========--------  |  |   how far the countdown has run
//   |  |    PRODUCT NAME     |  |
//   |  |      tagline        |  |
//   |  |    [ PLAY FREE ]    |  |
//   |  +---------------------+  |
//   |  Watch to the end for ... |
//   +---------------------------+
//
// Built from the engine's widgets under its own Canvas (added when the object has none, with
// sortingOrder kSortingOrder, above every screen); a dark full-screen image takes every touch while
// an advert shows. The object stays active so the service is ticked; only the advert's subtree is
// switched on and off.
//
// NOTE: the widgets are made in Start, so the look fields below are read then; set them first.
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"

namespace eq {

class Button;
class GameObject;
class Image;
class OfflineAds;
class Text;

class AdOverlay : public Component {
public:
    static constexpr int kSortingOrder = 30000;

    // A made-up product the adverts advertise, in turn.
    struct Product {
        std::string name;
        std::string tagline;
        Color color;
        std::string icon;  // picture name; empty shows none
    };

    // ---- Set up with the scene ----
    OfflineAds* service = nullptr;
    std::vector<Product> products{{"Advert", "Your product here", Color::Bytes(90, 110, 140), ""}};
    // Pictures of the look; an empty name draws a plain colour.
    std::string panelSprite;   // the advert's frame (sliced)
    std::string badgeSprite;   // behind the countdown
    std::string closeSprite;   // the close control
    std::string playSprite;    // the "video" mark on a rewarded video
    std::string buttonSprite;  // the call to action (sliced)
    std::string barSprite;     // the progress bar, back and fill (sliced)

    // ---- What is on screen (made in Start) ----
    GameObject* advert = nullptr;  // active while an advert shows
    Text* title = nullptr;
    Text* countdownLabel = nullptr;
    Button* closeButton = nullptr;
    Button* advertButton = nullptr;
    Text* productLabel = nullptr;
    Text* taglineLabel = nullptr;
    Text* statusLabel = nullptr;
    Image* progressFill = nullptr;

    // Whether an advert is on screen.
    bool visible() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Build();
    // Follows the service's state.
    void Mirror();
    void ShowProduct(int show, bool rewarded);

    GameObject* badge_ = nullptr;
    GameObject* play_ = nullptr;
    Image* screen_ = nullptr;
    Image* icon_ = nullptr;
    Image* cta_ = nullptr;
    int shownAdvert_ = -1;   // the service's show count the widgets were dressed for
    int shownSeconds_ = -1;  // the whole seconds the countdown shows
    int shownStatus_ = -1;   // which status line shows
};

}  // namespace eq
