// UI_Shop — the skin shop: a page of balance skins (scale) and a page of slot stands (root), one
// entry per catalogue record. The player chooses an entry to see its price and state, equips an
// owned skin, or takes one step towards unlocking a skin, paid with cash or with a rewarded
// video; a third button pays 2000 cash for a video. The shop previews on the real balance: the
// camera rises for the scale page and drops for the root page, where the slot row comes up.
//
// A step runs the roulette (IEOpenNewItem): behind the touch-blocking screen the choice hops
// over the locked entries of the page fifteen times (0.2 s a hop, never twice in a row on the
// same entry while two or more are locked), then blinks on the target — the first locked skin
// of the page's unlock order (ItemManager.scaleRole / rootRole) — whose counter has gone up by
// one. When the counter reaches the record's `ads`, the skin is unlocked and equipped (confetti
// over the balance for a scale skin). The cash price is the chosen entry's, which may be another
// skin than the target.
//
// The step is the player's the moment it is paid for: the price, the target's new count and,
// when that completes it, the skin owned and equipped are all stored in the frame of the tap
// (or of the video's pay), before the roulette starts (TakeStep). The roulette only shows it:
// a game closed or killed during it comes back with the step counted and the skin worn. The
// balance puts the new skin on when the roulette lands (or when the shop closes under it).
//
// NOTE: the buy and video controls are offered only while the page shown has a locked entry:
// the roulette draws from the locked entries, and it does nothing (spending nothing) when there
// are none.
//
// The two pages differ only in their record (ShopPage): its entries, the chosen and the equipped
// entry, the profile keys of the skins' states and unlock steps, the unlock order, the camera's
// pitch, the equip call, the tab and the page object. Every operation is written once over it;
// the paired names (itemScale / itemRoot, scales / roots, scaleImg / rootImg ...) are the
// records' fields under the names the templates and tests use.
//
// NOTE: the video continuations run on AdsManager after the advert; the shop is kept between
// openings (never destroyed on close), and a continuation left from an earlier opening (a video
// closed early, started later by another advert) does nothing.
#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/Data.h"
#include "data/UserData.h"
#include "gameplay/CameraMain.h"
#include "gameplay/ItemManager.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"
#include "ui/screens/UI_ShopItem.h"

namespace eq {

class GameManager;
class UI_MainMenu;

// One page of the shop: what the balance skins' page and the slot stands' page each hold.
struct ShopPage {
    std::vector<UI_ShopItem*> entries = {};  // in catalogue order (template)
    UI_ShopItem* chosen = nullptr;           // the chosen entry (code)
    UI_ShopItem* equipped = nullptr;         // the equipped entry (code)
    const char* stateKey = nullptr;  // the profile's skin states, "ItemScale_" / "ItemRoot_"
    const char* stepKey = nullptr;   // the profile's unlock steps, "AdsScale_" / "AdsRoot_"
    std::vector<int> ItemManager::*unlockOrder = nullptr;  // the roulette's targets, in order
    CameraMain::CameraState camera = CameraMain::CameraState::Normal;  // the pitch it shows
    bool showsSlotRow = false;                        // the slot row comes up under this page
    bool confettiOnUnlock = false;                    // an unlocked skin bursts over the balance
    void (*equip)(const ItemData& record) = nullptr;  // puts the skin on in the scene
    Image* tab = nullptr;                             // the tab button's face (template)
    GameObject* content = nullptr;                    // the page object (template)
};

class UI_Shop : public UI_Canvas {
public:
    static constexpr int kRouletteHops = 15;    // random hops before the target
    static constexpr float kHopTime = 0.2f;     // seconds between two hops or blinks
    static constexpr float kStepDelay = 0.1f;   // after the roulette, before the step counts
    static constexpr int kVideoCash = 2000;     // the cash-for-video button pays this
    static constexpr int kVideoCoins = 4;       // in this many coins

    // ---- Fields: the template sets the references and pictures; (code) marks the rest ----
    UserData* userData = nullptr;
    std::string tapOnSpr;              // the tab button's picture of the page shown
    std::string tapOffSpr;             // ... of the page hidden
    ShopPage scalePage = ScalePage();  // the balance skins
    ShopPage rootPage = RootPage();    // the slot stands
    Image*& scaleImg = scalePage.tab;
    Image*& rootImg = rootPage.tab;
    GameObject*& scaleContent = scalePage.content;  // the scale page
    GameObject*& rootContent = rootPage.content;    // the root page
    Transform* cashVideoTF = nullptr;               // the cash-for-video coins start here
    Text* costText = nullptr;                       // the chosen entry's price
    std::vector<GameObject*> buttonStateGOs;  // one group per item state: buy, equip, equipped
    GameObject* buttonOpenAdsGO = nullptr;    // the open-by-video group
    Text* openAdsTxt = nullptr;               // the chosen skin's counter, "1/3"
    int state = -1;                           // the group of buttonStateGOs shown (code)
    TemplateRef<ParticleSystem> confetti;     // played when a scale skin is unlocked
    Data* data = nullptr;
    std::vector<UI_ShopItem_Scale*>& scales = scalePage.entries;  // in catalogue order
    std::vector<UI_ShopItem_Root*>& roots = rootPage.entries;
    UI_ShopItem_Scale*& itemScale = scalePage.chosen;            // the chosen scale entry
    UI_ShopItem_Root*& itemRoot = rootPage.chosen;               // the chosen root entry
    UI_ShopItem_Scale*& itemScaleSelected = scalePage.equipped;  // the equipped scale entry
    UI_ShopItem_Root*& itemRootSelected = rootPage.equipped;     // the equipped root entry

    // ---- Screen steps ----
    // Fills every entry, shows the scale page with its last chosen entry, and fades the menu's
    // buttons and level strip out.
    void Setup() override;
    // Listens to the cash-changed event and shows the shop (no click: the menu's button clicked).
    void Open() override;
    void BackKey() override;
    // Stops listening, puts the camera, the slot row and the menu back, then closes.
    void Close() override;

    // Fills entry i of each page with record i of the catalogue.
    void OnInitData();

    // ---- Button handlers ----
    // The tabs: show their page and choose its last chosen (else its equipped) entry.
    void ScaleButton();
    void RootButton();
    // Wears the chosen skin (owned, not yet worn): the worn one is demoted to owned.
    void EquipButton();
    // One unlock step for cash: the chosen entry's price, or the cash offer when it is more than
    // the cash.
    void OpenNewItemButton();
    // One unlock step after a rewarded video (or, failing that, an interstitial).
    void OpenNewItemAdsButton();
    // 2000 cash in 4 coins after a rewarded video.
    void AdsButton();
    // The close button.
    void CloseButton() { Close(); }

    // ---- Choosing ----
    // The entry becomes the chosen one of its page: marker, price, the controls of its state,
    // a click.
    void Select(UI_ShopItem* item);
    // The controls of state, then the entry's counter in openAdsTxt.
    void ChangeButtonState(ItemState itemState, UI_ShopItem* item);
    // Shows group itemState of buttonStateGOs (hiding the one shown), and the video group while
    // the page has a locked entry. Without one the buy group is not offered either; a stored
    // state outside the three groups shows none.
    void ChangeButtonState(ItemState itemState);
    // Refreshes every entry's notice (on each cash change while open, and after an unlock).
    void UpdateState();

    // The indices of the locked entries of the page shown (none when no page is shown).
    std::vector<int> GetEmptyID() const;
    // Whether the shown page has an entry still locked (GetEmptyID not empty), found without
    // building the list: the buttons ask on every tap.
    bool AnyEmptyID() const;
    // The first locked skin of the page's unlock order, or 0 when there is none.
    int GetTargetID() const;

    // The roulette and the step it shows (see the top of this file).
    Routine IEOpenNewItem();
    Routine IEAdsDone();

    bool listensToCash() const { return cashListener_ != 0; }
    bool rolling() const { return rolling_; }

protected:
    void OnDestroy() override;

private:
    // The two pages' records as they start: keys, unlock order, camera, equip call.
    static ShopPage ScalePage();
    static ShopPage RootPage();
    // The page on screen (the scale page when both are), or nullptr.
    ShopPage* ShownPage();
    const ShopPage* ShownPage() const;
    // Shows page shown (its tab on, its choice clicked, its camera) and hides the other.
    void ShowPage(ShopPage& shown, ShopPage& hidden);
    // One unlock step on the first locked skin of the page shown, stored now: its count and, when
    // that completes it, the skin owned and equipped (the one worn demoted to owned). False when
    // the page has nothing to unlock.
    bool TakeStep();
    // Starts a roulette on this screen unless one is running, to show the step taken.
    void StartRoulette();
    // What the landing shows of the step (stored already): the new count, and for an unlock the
    // lock marker gone and the skin put on the balance. The shop closed during the roulette puts
    // it on too.
    void ShowStep();
    void StopListening();
    // Opens the touch-blocking screen over everything on the canvas / closes it.
    void BlockTouches();
    void UnblockTouches();
    // The main menu under the shop, or nullptr.
    UI_MainMenu* Menu() const;
    // The roulette's two moves on entry id of a page: choose it, or take its selection marker
    // away.
    static void ClickEntry(const ShopPage& page, int id);
    static void DeselectEntry(const ShopPage& page, int id);

    // What the adverts pay, while the opening that asked for them is shown: the roulette's
    // video step, and the cash of the cash-for-video button.
    void NewItemAdsPaid();
    void VideoPaid();

    Ref<GameManager> cashEvents_;  // whose cash-changed event the shop listens to
    int cashListener_ = 0;         // its listener id, 0 when not listening
    bool rolling_ = false;         // a roulette or its step is under way

    // The step the roulette shows: stored when it was paid for.
    struct Step {
        ShopPage* page = nullptr;
        int target = -1;  // the skin that took the step
        int count = 0;    // its count after the step
        bool unlocked = false;
    };
    Step step_;
};

}  // namespace eq
