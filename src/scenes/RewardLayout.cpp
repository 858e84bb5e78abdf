#include "scenes/RewardLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameRules.h"
#include "scenes/CatalogueAsset.h"
#include "scenes/GameTemplates.h"
#include "scenes/ProfileAsset.h"
#include "scenes/WidgetKit.h"
#include "ui/screens/UI_Chest.h"
#include "ui/screens/UI_ChestItem.h"
#include "ui/screens/UI_DailyGift.h"
#include "ui/screens/UI_DailyItem.h"

namespace eq {

namespace {

using kit::AddIcon;
using kit::AddLabel;

constexpr int kCards = 6;
constexpr int kDays = 7;

// Face colours of the day slots.
const Color kDayFace = Color::Bytes(236, 244, 255);
const Color kDayToday = Color::Bytes(255, 236, 170);
const Color kClaimedTint = Color::Bytes(100, 200, 95, 70);
const Color kAmountInk = Color::Bytes(40, 120, 60);  // cash amounts and the question mark

// ---- CardTurn: the turn behind a card's (and a day slot's) "active" state ----
//
// Our Animator zooms and fades an object evenly; a card that turns over narrows to its edge and
// widens again showing its other side. This follows the Animator's state and squashes the face
// across while "active" plays, changing the face's look at the edge:
//
//   stateTime  0 ........ 0.7 ........ 1.0
//   width      1 ~~~~~~~~> 0 ~~~~~~~~> 1        (quarter waves), lifted a little on the way
//   face       back look   | front look
//
// 0.7 s is when the screen puts the prize's picture on the face. While "hightlight" plays the
// face takes the highlight colour and the glow behind it shows. A kept card (the chest's) is
// face down again each time it is activated: its Animator enters kRest, a state with no clip,
// and the look goes back to the back's.
class CardTurn : public Component {
public:
    static constexpr float kEdge = 0.7f;          // seconds to the edge, where the face changes
    static constexpr float kBack = 0.3f;          // seconds from the edge to the face shown again
    static constexpr float kLift = 0.1f;          // how much bigger the card grows on the way
    static constexpr const char* kRest = "rest";  // a kept card's entry state: face down

    const Animator* anim = nullptr;
    Transform* face = nullptr;
    Image* faceImage = nullptr;
    std::string frontSprite;                  // the face's picture once turned ("": the same)
    Color frontColor = Color::white();        // and its colour
    std::vector<GameObject*> hideWhenTurned;  // the back's marks
    std::vector<GameObject*> showWhenTurned;  // the front's
    GameObject* glow = nullptr;               // shown while highlighted
    Color highlightColor = Color::white();

protected:
    void Awake() override {
        restColor_ = faceImage ? faceImage->color : Color::white();
        if (faceImage) restSprite_ = faceImage->sprite;
    }

    // Back to the back's look; a card closed mid-turn is whole again too.
    void OnEnable() override {
        face->SetLocalScale({1, 1, 1});
        if (!turned_) return;
        turned_ = false;
        if (faceImage) {
            faceImage->sprite = restSprite_;
            faceImage->color = restColor_;
        }
        for (GameObject* go : hideWhenTurned) go->SetActive(true);
        for (GameObject* go : showWhenTurned) go->SetActive(false);
    }

    void LateUpdate() override {
        const std::string& state = anim->currentState();
        const bool highlighted = state == UI_DailyItem::Anim_Highlight;
        if (glow) glow->SetActive(highlighted);
        if (!turned_ && faceImage) faceImage->color = highlighted ? highlightColor : restColor_;
        if (state != UI_ChestItem::ANIM) return;

        const float t = anim->stateTime();
        float across = 1;
        if (t < kEdge)
            across = std::cos(t / kEdge * 1.5707963f);
        else if (t < kEdge + kBack)
            across = std::sin((t - kEdge) / kBack * 1.5707963f);
        const float lift = 1 + kLift * std::sin(3.1415927f * std::min(t / (kEdge + kBack), 1.0f));
        face->SetLocalScale({std::max(across, 0.02f) * lift, lift, 1});
        if (t >= kEdge && !turned_) Turn();
    }

private:
    void Turn() {
        turned_ = true;
        if (faceImage) {
            if (!frontSprite.empty()) faceImage->sprite = frontSprite;
            faceImage->color = frontColor;
        }
        for (GameObject* go : hideWhenTurned) go->SetActive(false);
        for (GameObject* go : showWhenTurned) go->SetActive(true);
    }

    bool turned_ = false;
    Color restColor_ = Color::white();
    std::string restSprite_;
};

// ---- StarCount: the chest's star counter, kept up with the profile ----
class StarCount : public Component {
public:
    const UserData* userData = nullptr;
    Text* label = nullptr;

protected:
    void LateUpdate() override {
        if (userData->star == shown_) return;
        shown_ = userData->star;
        label->text = std::to_string(shown_);
    }

private:
    int shown_ = -1;
};

// A stretched child, inset by `inset` on every side.
GameObject& AddFill(GameObject& parent, const std::string& name, float inset = 0) {
    GameObject& go = parent.CreateChild(name);
    RectTransform& rt = RectTransform::Of(go);
    rt.Stretch();
    rt.SetOffsetMin({inset, inset});
    rt.SetOffsetMax({-inset, -inset});
    return go;
}

// ---- The chest (canvas units, 720 x 1280) ----
//
//   +------[  CHEST  ]------------+ (x)
//   |        (star) 25             |   the stars the player has
//   |     10 STARS OPEN A CARD     |
//   |   +----+   +----+   +----+   |
//   |   |chst|   |chst|   |chst|   |   Card_0 .. Card_2, face down: a dark card with the
//   |   |*10 |   |*10 |   |*10 |   |   chest and what it costs
//   |   +----+   +----+   +----+   |
//   |   +----+   +----+   +----+   |   Card_3 .. Card_5
//   |   ...                        |
//   +------------------------------+
constexpr Vector2 kChestPanel{640, 780};
constexpr Vector2 kCardSize{176, 236};
constexpr float kCardStep = 196;  // between card middles, across
constexpr float kCardRow1 = -360, kCardRow2 = -616;
constexpr const char* kCardBack = "UI/Chest";  // the picture of a face-down card

// One face-down card at `at` (below the panel's top), wired to the chest.
UI_ChestItem& BuildCard(GameObject& panel, int index, Vector2 at, UI_Chest& chest) {
    GameObject& card = RectTransform::CreateChildAt(panel, "Card_" + std::to_string(index),
                                                    {0.5f, 1}, kCardSize, at);
    // Touches anywhere on the card reach its button; the card's own image shows nothing.
    kit::AddImage(card, "", Color::clear(), true);
    CanvasGroup& group = card.AddComponent<CanvasGroup>();
    Button& button = card.AddComponent<Button>();
    UI_ChestItem& item = card.AddComponent<UI_ChestItem>();
    button.onClick = [&item] { item.OnClick(); };

    // The turn lives on its own child: the Animator zooms and fades its own object, and the
    // card's opacity belongs to the chest.
    GameObject& turn = AddFill(card, "Turn");
    Animator& anim = turn.AddComponent<Animator>();
    anim.AddClip(Animator::Clip{UI_ChestItem::ANIM, CardTurn::kEdge + CardTurn::kBack});
    anim.entryState = CardTurn::kRest;

    GameObject& face = AddFill(turn, "Face");
    Image& faceImage = kit::AddImage(face, "UI/Panel_Dark");
    faceImage.type = Image::Type::Sliced;
    GameObject& glow = AddIcon(face, "Glow", "UI/Glow", {0.5f, 0.5f}, {200, 200}, {0, 12});
    glow.GetComponent<Image>()->color = Color::Bytes(255, 210, 80);
    glow.SetActive(false);
    GameObject& prize = AddIcon(face, "Prize", kCardBack, {0.5f, 0.5f}, {132, 132}, {0, 14});

    GameObject& cost = RectTransform::CreateChildAt(face, "Cost", {0.5f, 0}, {140, 50}, {0, 36});
    AddIcon(cost, "Star", "UI/Star", {0, 0.5f}, {44, 44}, {36, 0});
    AddLabel(cost, "Amount", std::to_string(rules::kCardStars), 36, {0, 0.5f}, {70, 50}, {88, 2});

    CardTurn& look = turn.AddComponent<CardTurn>();
    look.anim = &anim;
    look.face = &face.transform();
    look.faceImage = &faceImage;
    look.frontSprite = "UI/Panel";
    look.hideWhenTurned = {&cost};
    look.showWhenTurned = {&glow};

    item.chest = &chest;
    item.anim = &anim;
    item.itemImg = prize.GetComponent<Image>();
    item.button = &button;
    item.canvasGroup = &group;
    item.cashSpr = "UI/Coin";
    item.backSpr = kCardBack;
    return item;
}

// ---- The daily gift ----
//
//   +--------[ DAILY GIFT ]--------+
//   |   Come back every day ...    |
//   |  +-----+  +-----+  +-----+   |
//   |  |DAY 1|  |DAY 2|  |DAY 3|   |   Day_0 .. Day_5: the day, its prize's picture and
//   |  | $$  |  | gift|  | gift|   |   amount (a question mark on a skin day not yet
//   |  |2000 |  |  ?  |  |  ?  |   |   claimed), the claimed mark
//   |  +-----+  +-----+  +-----+   |
//   |  +-----+  +-----+  +-----+   |
//   |  |DAY 4|  |DAY 5|  |DAY 6|   |
//   |  +-----+  +-----+  +-----+   |
//   |  +-------------------------+ |
//   |  | DAY 7        gift     ? | |   Day_6, the week's big one
//   |  +-------------------------+ |
//   |        [ CONTINUE ]          |   closeGO with CloseButton, a second after a claim
//   +------------------------------+
constexpr Vector2 kDailyPanel{660, 1020};
constexpr Vector2 kDaySize{192, 224};
constexpr float kDayStep = 206;
constexpr float kDayRow1 = -290, kDayRow2 = -528;
constexpr Vector2 kWeekSize{600, 176};
constexpr float kWeekRow = -752;

// One day slot; `wide` lays the seventh day out across the panel.
UI_DailyItem& BuildDay(GameObject& panel, int index, Vector2 size, Vector2 at, bool wide,
                       UI_DailyGift& gift) {
    GameObject& day =
        RectTransform::CreateChildAt(panel, "Day_" + std::to_string(index), {0.5f, 1}, size, at);
    kit::AddImage(day, "", Color::clear(), true);
    Button& button = day.AddComponent<Button>();
    // Only today's slot takes a tap; InitData enables it.
    button.interactable = false;
    Animator& anim = day.AddComponent<Animator>();
    // Today's slot beats plainly enough to say "tap me" from across the panel.
    anim.AddClip(Animator::Clip::Pulse(UI_DailyItem::Anim_Highlight, 1.08f, 0.6f));
    anim.AddClip(Animator::Clip{UI_DailyItem::Anim_Name, CardTurn::kEdge + CardTurn::kBack});
    UI_DailyItem& item = day.AddComponent<UI_DailyItem>();
    button.onClick = [&item] { item.OnClick(); };

    GameObject& glow = AddFill(day, "Glow", -36);
    kit::AddImage(glow, "UI/Glow", Color::Bytes(255, 220, 90));
    glow.SetActive(false);
    GameObject& face = AddFill(day, "Face");
    Image& faceImage = kit::AddImage(face, "UI/Panel", kDayFace);
    faceImage.type = Image::Type::Sliced;

    const int cash = UI_DailyGift::CashOfSlot(index);
    const std::string title = "DAY " + std::to_string(index + 1);
    const std::string picture = cash ? gift.cashSpr : "UI/Gift";
    const std::string amount = cash ? std::to_string(cash) : "?";
    GameObject* image = nullptr;
    GameObject* amountGO = nullptr;
    Text* amountTxt = nullptr;
    Text* titleTxt = nullptr;
    if (!wide) {
        titleTxt =
            &AddLabel(face, "Title", title, 32, {0.5f, 1}, {size.x - 20, 44}, {0, -32}, kit::Ink);
        image = &AddIcon(face, "Picture", picture, {0.5f, 0.5f}, {112, 112}, {0, -2});
        amountGO =
            &RectTransform::CreateChildAt(face, "Amount", {0.5f, 0}, {size.x - 16, 48}, {0, 34});
        amountTxt = &AddLabel(*amountGO, "Text", amount, 38, {0.5f, 0.5f}, {size.x - 16, 48},
                              {0, 0}, kAmountInk);
    } else {
        titleTxt = &AddLabel(face, "Title", title, 44, {0, 0.5f}, {200, 60}, {130, 4}, kit::Ink);
        image = &AddIcon(face, "Picture", picture, {0.5f, 0.5f}, {140, 140}, {20, 0});
        amountGO = &RectTransform::CreateChildAt(face, "Amount", {1, 0.5f}, {180, 70}, {-110, 4});
        amountTxt =
            &AddLabel(*amountGO, "Text", amount, 60, {0.5f, 0.5f}, {180, 70}, {0, 0}, kAmountInk);
    }
    CanvasGroup& amountGroup = amountGO->AddComponent<CanvasGroup>();

    // Claimed: a green wash over the face and a check in its corner.
    GameObject& claimed = AddFill(face, "Claimed");
    Image& wash = kit::AddImage(claimed, "UI/Panel", kClaimedTint);
    wash.type = Image::Type::Sliced;
    GameObject& badge =
        RectTransform::CreateChildAt(claimed, "Check", {1, 1}, {64, 64}, {-14, -14});
    kit::AddImage(badge, "UI/Button_Round", kit::Green);
    AddIcon(badge, "Icon", "UI/Check", {0.5f, 0.5f}, {40, 40}, {0, 2});
    claimed.SetActive(false);

    // Today's label: a green pill in the title's place, like a button, saying what a tap does.
    const RectTransform& titleRect = RectTransform::Of(titleTxt->gameObject());
    GameObject& claim = RectTransform::CreateChildAt(
        face, "Claim", titleRect.anchorMin, titleRect.sizeDelta + Vector2(wide ? 0.0f : -4.0f, 14),
        titleRect.anchoredPosition());
    kit::AddImage(claim, "UI/Button", kit::Green).type = Image::Type::Sliced;
    Text& claimTxt = kit::AddCaption(claim, "CLAIM", wide ? 40 : 30);
    RectTransform::Of(claimTxt.gameObject()).SetOffsetMin({8, 8});
    RectTransform::Of(claimTxt.gameObject()).SetOffsetMax({-8, 0});
    claim.SetActive(false);

    CardTurn& look = day.AddComponent<CardTurn>();
    look.anim = &anim;
    look.face = &face.transform();
    look.faceImage = &faceImage;
    look.frontColor = kDayFace;
    look.glow = &glow;
    look.highlightColor = kDayToday;

    item.dailyGift = &gift;
    item.anim = &anim;
    item.image = image->GetComponent<Image>();
    item.amountTxt = amountTxt;
    item.canvasGroup = &amountGroup;
    item.button = &button;
    item.checkGO = &claimed;
    item.titleTxt = titleTxt;
    item.claimGO = &claim;
    return item;
}

}  // namespace

void LayoutChest(World& world, GameObject& root, UI_Chest& screen) {
    screen.userData = &ProfileAsset(world);
    screen.data = &CatalogueAsset(world);
    screen.messUnit = TemplateRef<GameUnit>(Resources::Template(templates::kMess));
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, kChestPanel, {0, -30});
    GameObject& ribbon = kit::AddRibbonTitle(panel, "CHEST");
    // Narrow enough to leave the corner to the close button.
    RectTransform::Of(ribbon).sizeDelta = {440, 128};
    kit::AddCloseButton(panel, [&screen] { screen.Close(); });

    GameObject& stars =
        RectTransform::CreateChildAt(panel, "Stars", {0.5f, 1}, {260, 80}, {0, -150});
    AddIcon(stars, "Star", "UI/Star", {0, 0.5f}, {76, 76}, {48, 0});
    Text& count = AddLabel(stars, "Count", "0", 56, {0, 0.5f}, {160, 80}, {176, 2}, kit::Ink);
    count.alignment = Text::Alignment::Left;
    StarCount& counter = stars.AddComponent<StarCount>();
    counter.userData = screen.userData;
    counter.label = &count;
    AddLabel(panel, "Hint", "10 STARS OPEN A CARD", 30, {0.5f, 1}, {560, 44}, {0, -212}, kit::Ink);

    for (int i = 0; i < kCards; ++i) {
        const float x = (i % 3 - 1) * kCardStep;
        const float y = i < 3 ? kCardRow1 : kCardRow2;
        screen.items.push_back(&BuildCard(panel, i, {x, y}, screen));
    }
}

void LayoutDailyGift(World& world, GameObject& root, UI_DailyGift& screen) {
    screen.userData = &ProfileAsset(world);
    screen.data = &CatalogueAsset(world);
    screen.cashSpr = "UI/Coin";
    kit::MakePopup(root);

    GameObject& panel = kit::AddPanel(root, "Panel", {0.5f, 0.5f}, kDailyPanel, {0, -30});
    kit::AddRibbonTitle(panel, "DAILY GIFT");
    AddLabel(panel, "Hint", "Come back every day for a new gift!", 30, {0.5f, 1}, {600, 44},
             {0, -150}, kit::Ink);

    for (int i = 0; i < kDays - 1; ++i) {
        const float x = (i % 3 - 1) * kDayStep;
        const float y = i < 3 ? kDayRow1 : kDayRow2;
        screen.items.push_back(&BuildDay(panel, i, kDaySize, {x, y}, false, screen));
    }
    screen.items.push_back(&BuildDay(panel, kDays - 1, kWeekSize, {0, kWeekRow}, true, screen));

    GameObject& close =
        RectTransform::CreateChildAt(panel, "Close", {0.5f, 0}, {340, 110}, {0, 90});
    GameObject& button = kit::AddButton(close, "CloseButton", {0.5f, 0.5f}, {320, 108}, {0, 0},
                                        kit::Green, [&screen] { screen.Close(); });
    kit::AddCaption(button, "CONTINUE", 48);
    screen.closeGO = &close;
    close.SetActive(false);
}

}  // namespace eq
