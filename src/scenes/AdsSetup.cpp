/*
 * Creates the AdsManager object with its keys, placements and player data, then looks at which
 * advert service the world runs on. Only for OfflineAds does it go on to build an AdOverlay on its
 * own canvas, linked to that service and given its sprites and sample products.
 */
#include "scenes/AdsSetup.h"

#include "platform/AdOverlay.h"
#include "platform/Canvas.h"
#include "platform/OfflineAds.h"
#include "scenes/GameSettings.h"
#include "services/AdsManager.h"

namespace eq {

void BuildAds(World& world, UserData& profile) {
    GameObject& go = world.CreateObject("AdsManager");
    AdsManager& ads = go.AddComponent<AdsManager>();
    ads.userData = &profile;
    ads.MY_APP_KEY_ANDROID = GameSettings::kAdsAppKeyAndroid;
    ads.placeIdAndroid = GameSettings::kAdsPlacementAndroid;
    ads.MY_APP_KEY_IOS = GameSettings::kAdsAppKeyIOS;
    ads.placeIdiOS = GameSettings::kAdsPlacementIOS;

    // A real mediation service draws its own adverts; the offline one needs ours.
    auto* offline = dynamic_cast<OfflineAds*>(&world.ads());
    // The cast gives null for any other service, and the manager is then left without an overlay.
    if (!offline) return;
    // A child of the manager's object rather than of the scene's canvas, so it brings its own
    // Canvas with its own sorting order.
    GameObject& screen = go.CreateChild("AdOverlay");
    screen.AddComponent<Canvas>().sortingOrder = AdOverlay::kSortingOrder;
    AdOverlay& overlay = screen.AddComponent<AdOverlay>();
    overlay.service = offline;
    overlay.panelSprite = "UI/Panel";
    overlay.badgeSprite = "UI/Button_Round";
    overlay.closeSprite = "UI/Close";
    overlay.playSprite = "UI/Video";
    overlay.buttonSprite = "UI/Button";
    overlay.barSprite = "UI/Bar_Back";
    overlay.products = {
        {"Stack Harbour", "Build the tallest tower in the bay before the tide comes in",
         Color::Bytes(38, 150, 170), "UI/Trophy"},
        {"Pebble Garden", "Rake, plant and relax. A calm garden in your pocket",
         Color::Bytes(92, 168, 76), "UI/Gift"},
        {"Crown of Crumbs", "Bake for the royal court and earn your crown",
         Color::Bytes(226, 128, 48), "UI/Crown"},
        {"Treasure Tides", "Dive for chests in a sunken city", Color::Bytes(60, 96, 196),
         "UI/Chest"},
    };
}

}  // namespace eq
