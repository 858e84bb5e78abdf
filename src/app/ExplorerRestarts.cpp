// Session, across a restart: what the store held, what was offered and what was owed as the
// game ended, checked once the next game is up.
#include <algorithm>

#include "app/ExplorerSession.h"
#include "data/ProfileBuilder.h"
#include "data/UserData.h"
#include "gameplay/ItemManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SlotManager.h"
#include "scenes/ProfileAsset.h"
#include "scenes/content/SkinModels.h"
#include "ui/UI_Game.h"
#include "ui/screens/UI_ChallengeGame.h"

namespace eq::explore {

Session::Stored Session::ReadStored() const {
    const KeyValueStore& st = *disk_;
    Stored s;
    s.cash = st.GetInt(UserData::Key_Cash, 0);
    s.star = st.GetInt(UserData::Key_Star, 0);
    s.magnifier = st.GetInt(UserData::Key_Magnifier, 1);
    s.maxLevel = st.GetInt(UserData::Key_MaxLevel, 0);
    for (size_t i = 0; i < content::ScaleSkins().size(); ++i) {
        s.scale.push_back(st.GetInt(ProfileBuilder::SkinKey(ProfileBuilder::Scale, int(i)), 0));
        s.scaleSteps.push_back(
            st.GetInt(ProfileBuilder::VideosKey(ProfileBuilder::Scale, int(i)), 0));
    }
    for (size_t i = 0; i < content::RootSkins().size(); ++i) {
        s.root.push_back(st.GetInt(ProfileBuilder::SkinKey(ProfileBuilder::Root, int(i)), 0));
        s.rootSteps.push_back(
            st.GetInt(ProfileBuilder::VideosKey(ProfileBuilder::Root, int(i)), 0));
    }
    const int levels = level_ ? level_->LevelCount() : 0;
    for (int i = 0; i < levels; ++i)
        s.challenges.push_back(st.GetInt(IndexedKey(UserData::Key_ChallengeDone_, i), 0));
    return s;
}

void Session::NotePending(Noted& n) {
    for (UI_ID id : {UI_ID::Victory, UI_ID::ChallengeGame}) {
        if (!ui_->IsOpenedUI(id)) continue;
        auto base = offerBase_.find(id);
        const std::optional<int> reward = Shown(id, "Reward", "Amount");
        if (!reward || base == offerBase_.end()) continue;
        if (id == UI_ID::ChallengeGame) {
            auto* result = dynamic_cast<UI_ChallengeGame*>(ui_->GetUI(id));
            if (!result || result->gameResult != GameResult::Win) continue;
        }
        n.offers.push_back({id, *reward, 1, base->second.cash, base->second.star});
    }
    if (expect_ && expect_->promise.button != "MagnifierButton") {
        Owed o;
        o.what = "a video watched to its end for " + expect_->promise.button;
        if (expect_->promise.cash)
            o.cash = std::max(0, *expect_->promise.cash - expect_->cashIn);
        else
            o.progress = true;
        n.owed.push_back(o);
    }
    if (owed_) n.owed.push_back(*owed_);
    // A level won at the frontier whose end is playing (behind the touch block) and whose
    // advance is not yet stored would be lost. (Home from the settings leaves a won board
    // unplayed: nothing is owed for it.)
    const bool ending = ui_->IsOpenedUI(UI_ID::BlockRaycast);
    for (const Earned& e : credits_)
        if (ending && e.how == "won" && e.level == n.before.maxLevel)
            n.owed.push_back(
                Owed{.what = "level " + std::to_string(e.level + 1) + " won on the board",
                     .progress = true});
}

void Session::CheckRestart(const Noted& n) {
    const Stored& b = n.before;
    const Stored a = ReadStored();
    const std::string how = n.kill ? "a kill" : "a clean close";
    auto lost = [&](const std::string& what) { Fail("restart.lost", what + " after " + how); };
    if (a.cash < b.cash) lost("cash " + std::to_string(b.cash) + " -> " + std::to_string(a.cash));
    if (a.star < b.star) lost("stars " + std::to_string(b.star) + " -> " + std::to_string(a.star));
    if (a.magnifier < b.magnifier)
        lost("magnifiers " + std::to_string(b.magnifier) + " -> " + std::to_string(a.magnifier));
    if (a.maxLevel < b.maxLevel)
        lost("the progress went back from level " + std::to_string(b.maxLevel + 1) + " to " +
             std::to_string(a.maxLevel + 1));
    auto skins = [&](const char* kind, const std::vector<int>& bs, const std::vector<int>& as,
                     const std::vector<int>& bsteps, const std::vector<int>& asteps) {
        for (size_t i = 0; i < bs.size() && i < as.size(); ++i) {
            if (bs[i] >= 1 && as[i] < 1)
                lost(std::string(kind) + " skin " + std::to_string(i) + " owned, then locked");
            if (as[i] < 1 && asteps[i] < bsteps[i])
                lost(std::string(kind) + " skin " + std::to_string(i) + "'s unlock steps " +
                     std::to_string(bsteps[i]) + " -> " + std::to_string(asteps[i]));
        }
    };
    skins("balance", b.scale, a.scale, b.scaleSteps, a.scaleSteps);
    skins("stand", b.root, a.root, b.rootSteps, a.rootSteps);
    for (size_t i = 0; i < b.challenges.size() && i < a.challenges.size(); ++i)
        if (b.challenges[i] && !a.challenges[i])
            lost("challenge " + std::to_string(i + 1) + " done, then open again");
    // What the restart may bring in: the rewards offered, the amounts and refunds owed.
    int cashDue = 0, starDue = 0;
    for (const Offer& o : n.offers) {
        cashDue += std::max(0, o.cashBase + o.cash - b.cash);
        starDue += std::max(0, o.starBase + o.star - b.star);
        offers_.push_back({o, b, how, backend_->frames()});
    }
    for (const Owed& o : n.owed) {
        const bool gained = a.SkinProgress() > b.SkinProgress() || a.maxLevel > b.maxLevel ||
                            a.magnifier > b.magnifier || a.star > b.star;
        const bool refunded = o.price > 0 && a.cash >= b.cash + o.price;
        if (o.cash > 0 && a.cash < b.cash + o.cash)
            lost(o.what + ", which still owed " + std::to_string(o.cash) + " cash, paid " +
                 std::to_string(a.cash - b.cash));
        else if (o.progress && !gained && !refunded)
            lost(o.what + " (" + std::to_string(o.price) + " cash) stored nothing");
        cashDue += std::max(o.cash, o.price);
    }
    if (a.cash > b.cash + cashDue || a.star > b.star + starDue)
        Fail("restart.doubled", "cash " + std::to_string(b.cash) + " -> " + std::to_string(a.cash) +
                                    ", stars " + std::to_string(b.star) + " -> " +
                                    std::to_string(a.star) + " across " + how + ", where at most " +
                                    std::to_string(cashDue) + " cash and " +
                                    std::to_string(starDue) + " stars were owed");
    CheckWorn();
}

void Session::CheckOffers() {
    for (auto it = offers_.begin(); it != offers_.end();) {
        const Offer& o = it->offer;
        const UserData& p = ProfileAsset(*world_);
        const bool paid = p.Cash() >= o.cashBase + o.cash && p.star >= o.starBase + o.star;
        const bool again =
            ui_->IsOpenedUI(o.screen) && Shown(o.screen, "Reward", "Amount") == o.cash;
        const std::string name(ScreenIdName(o.screen));
        if (paid && again && it->before.cash < o.cashBase + o.cash) {
            Fail("restart.doubled", name + "'s reward of " + std::to_string(o.cash) +
                                        " was paid by " + it->how + " and is offered again");
        } else if (!paid && !again && backend_->frames() - it->since <= kStuckFrames) {
            ++it;
            continue;
        } else if (!paid && !again) {
            Fail("restart.offer-lost", name + "'s reward of " + std::to_string(o.cash) +
                                           " was neither paid nor offered again after " + it->how +
                                           " (cash " + std::to_string(it->before.cash) + " -> " +
                                           std::to_string(p.Cash()) + ")");
        }
        it = offers_.erase(it);
    }
}

void Session::CheckWorn() {
    ItemManager* items = ItemManager::Instance();
    if (!items || !items->data || !level_->slots) return;
    const Data& data = *items->data;
    const Stored st = ReadStored();
    for (size_t i = 0; i < st.scale.size() && i < data.scaleDatas.size(); ++i)
        if (st.scale[i] == static_cast<int>(ItemState::Selected) && data.scaleDatas[i].scaleGO &&
            items->pivoteScaleGO() &&
            items->pivoteScaleGO()->name() != data.scaleDatas[i].scaleGO->name())
            Fail("restart.worn", "the profile equips balance skin " + std::to_string(i) +
                                     " but the balance wears " + items->pivoteScaleGO()->name());
    for (size_t i = 0; i < st.root.size() && i < data.rootDatas.size(); ++i)
        if (st.root[i] == static_cast<int>(ItemState::Selected) &&
            level_->slots->rootData != &data.rootDatas[i])
            Fail("restart.worn", "the profile equips stand skin " + std::to_string(i) +
                                     " but the row wears another");
}

}  // namespace eq::explore
