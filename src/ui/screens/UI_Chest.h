// UI_Chest — the chest that turns stars into skins: a row of face-down cards (UI_ChestItem),
// each of which costs 10 stars and reveals the skin it grants.
//
// What a card grants:
//   - scale skin 3 while it is still locked: it becomes the equipped balance skin, worn by the
//     balance at once;
//   - otherwise the next locked skin in the unlock order of the reward pick, granted and
//     equipped (ItemManager::CollectItem);
//   - with every skin owned, 1500 cash (the card shows the cash picture and pays in 4 coins);
//     the 10 stars are spent for it like for a skin.
// After each card every face-down card's opacity is the whole tens of stars left (at most 1),
// so they fade out once fewer than 10 remain; an opened card stays in sight with its prize.
// Closing the chest after it has granted something asks the player, once per profile, to rate
// the game.
//
// The chest is built once and kept: each opening (Setup) turns every card face down again at
// full opacity, so the cards, their labels and pictures are never laid out while the game runs.
#pragma once

#include <string>
#include <vector>

#include "core/GameUnit.h"
#include "data/Data.h"
#include "data/UserData.h"
#include "platform/Engine.h"
#include "ui/UI_Canvas.h"

namespace eq {

class UI_ChestItem;

class UI_Chest : public UI_Canvas {
public:
    static constexpr int kFirstSkin = 3;  // the scale skin the chest gives first
    static constexpr const char* kNeedStars = "NEED COLLECT \n MORE STAR!!!";

    // ---- Fields: the template sets the references; (code) marks the rest ----
    UserData* userData = nullptr;
    Data* data = nullptr;              // the skin catalogue
    std::vector<UI_ChestItem*> items;  // the cards
    TemplateRef<GameUnit> messUnit;    // the floating message (UI_Mess)
    bool isNewItem = false;            // a card has granted something (code)

    // Every card face down again, nothing granted yet.
    void Setup() override;
    void BackKey() override;
    // Stops every card's reveal and closes; the first time the chest has granted something,
    // the rating prompt follows (once per profile).
    void Close() override;

    // Spends 10 stars on a card and grants its prize. Answers the prize's picture, or "" when
    // there is none: with fewer than 10 stars (the floating message tells the player, and
    // nothing is granted or spent), or when every skin is already owned (the card then pays
    // cash instead).
    std::string OpenCard();
};

}  // namespace eq
