// Session, the ledger after every frame: the level progress moves only for what earned it, a
// video watched for a promise pays it (exactly what its screen showed, where it shows an amount),
// a spend buys what it stores, cash and stars stay at or above nothing.
#include <algorithm>
#include <cctype>
#include <limits>

#include "app/ExplorerSession.h"
#include "data/ProfileBuilder.h"
#include "data/UserData.h"
#include "gameplay/LevelManager.h"
#include "platform/Text.h"
#include "platform/UiPointer.h"
#include "scenes/ProfileAsset.h"
#include "scenes/content/SkinModels.h"
#include "services/AdsManager.h"
#include "services/GameManager.h"
#include "ui/CashFly.h"
#include "ui/UI_Game.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_GamePlay.h"

namespace eq::explore {

namespace {

constexpr int kPayFrames = 600;  // 10 s for a watched video to pay

}  // namespace

void Session::OnFrame() {
    if (!game_) {
        GameProbe g(*world_);
        if (!g.inGame() || GameManager::dt() <= 0) return;
        game_ = world_->FindObjectOfType<GameManager>();
        level_ = g.level;
        ui_ = g.ui;
        lastMax_ = ProfileAsset(*world_).maxLevel;
        lastState_ = game_->gameState;
        lastReport_ = Ads()->report();
        lastCash_ = ProfileAsset(*world_).Cash();
        lastStar_ = ProfileAsset(*world_).star;
        lastStored_ = CurrentGains(false);
        return;
    }
    UserData& p = ProfileAsset(*world_);
    // A save code loaded (or the profile reset) is another player's ledger from here on.
    if (const int replaced = UI_Static::Instance()->profileReplacements();
        replaced != lastReplacements_) {
        lastReplacements_ = replaced;
        lastMax_ = p.maxLevel;
        lastCash_ = p.Cash();
        lastStar_ = p.star;
        credits_.clear();
    }
    const GameState state = game_->gameState;
    const bool won = BoardWon();
    const OfflineAds::Report ads = Ads()->report();
    // A level resumed from the pause is the same play of it.
    const bool resumed =
        play_ > 0 && lastState_ == GameState::Pause && playLevel_[play_] == p.PlayingLevel;
    if (lastState_ != GameState::GamePlay && state == GameState::GamePlay && !resumed) {
        ++play_;
        playLevel_[play_] = p.PlayingLevel;
    }
    // The level leaves play with its board won: a win. A win that landed under the pause
    // ends the level as play resumes, which may be within the frame the pause closes.
    // The board as it stood in the last frame of play: the win moves the level on in the
    // frame it ends, and the board is then weighed by the next level's rules.
    if ((lastState_ == GameState::GamePlay || lastState_ == GameState::Pause) &&
        state == GameState::MainMenu && (won || lastWon_))
        Credit(play_, "won");
    // The developer panel's reset erases the profile and its level jumps move the progress
    // in memory: what the checks counted on before holds no more.
    if (DevPressed()) {
        lastMax_ = p.maxLevel;
        owed_.reset();
        expect_.reset();
        // A level left for the menu with its board won is won, jump or not; what was earned
        // before a reset is gone with the profile.
        if (pressed_.button == "ResetButton" || pressed_.button == "HudResetButton") {
            credits_.clear();
            offers_.clear();
        }
    }
    // Cash and stars.
    if (p.Cash() < 0 || p.star < 0)
        Fail("ledger.negative",
             "cash " + std::to_string(p.Cash()) + ", stars " + std::to_string(p.star));
    if ((p.Cash() < lastCash_ || p.star < lastStar_) && !touched_)
        Fail("ledger.spent-untouched", "cash " + std::to_string(lastCash_) + " -> " +
                                           std::to_string(p.Cash()) + ", stars " +
                                           std::to_string(lastStar_) + " -> " +
                                           std::to_string(p.star) + " in a step without a touch");
    // A result screen's reward is counted from what the profile held as it opened.
    for (UI_ID id : {UI_ID::Victory, UI_ID::ChallengeGame}) {
        if (!ui_->IsOpenedUI(id)) continue;
        const int opening = ui_->GetUI(id)->opening();
        auto base = offerBase_.find(id);
        if (base == offerBase_.end() || base->second.opening != opening)
            offerBase_[id] = OfferBase{opening, lastCash_, lastStar_};
    }
    // A spend on a touch buys something: a roulette's step, a chest card's prize. Until it
    // is stored the purchase is owed.
    const Gains stored = CurrentGains(false);
    auto gained = [&stored](const Gains& since) {
        return stored.skins > since.skins || stored.adSteps > since.adSteps ||
               stored.magnifier > since.magnifier || stored.maxLevel > since.maxLevel ||
               stored.cash > since.cash;
    };
    if ((p.Cash() < lastCash_ || p.star < lastStar_) && touched_ && !DevPressed()) {
        // Bought and stored in the same frame, as the chest's cards are, owes nothing.
        if (!gained(lastStored_)) {
            owed_ = Owed{.what = "a spend on " + (pressed_.button.empty() ? "?" : pressed_.button),
                         .price = std::max(0, lastCash_ - p.Cash()),
                         .progress = true};
            owedGains_ = stored;
            owedFrames_ = 0;
        }
    } else if (owed_) {
        if (gained(owedGains_)) {
            owed_.reset();
        } else if (Time::timeScale() > 0 && !ads.showing && ++owedFrames_ > kPayFrames) {
            Fail("ledger.spent-for-nothing", owed_->what + " (" + std::to_string(owed_->price) +
                                                 " cash) stored nothing in " +
                                                 std::to_string(kPayFrames / 60) + " s");
            owed_.reset();
        }
    }
    lastCash_ = p.Cash();
    lastStar_ = p.star;
    lastStored_ = stored;
    // An advert starts right after a press on a bonus button: a rewarded video with the
    // bonus waiting for it is a promise; an interstitial pays a bonus as it opens (when no
    // video was there to watch), so a skip it shows for is paid then.
    if (!lastReport_.showing && ads.showing && !pressed_.button.empty() &&
        backend_->frames() - pressed_.frame <= 4) {
        if (*ads.showing == AdUnit::RewardedVideo && AdsManager::Instance()->endVideoAction) {
            promise_ = Promise{.button = pressed_.button,
                               .screen = pressed_.screen,
                               .opening = pressed_.opening,
                               .play = play_,
                               .level = p.PlayingLevel};
            ReadPromise(*promise_);
            promiseGains_ = CurrentGains();
        } else if (*ads.showing == AdUnit::Interstitial && pressed_.button == "SkipButton" &&
                   pressed_.screen == UI_ID::GamePlay)
            Credit(play_, "skipped for an interstitial");
    }
    // The advert on screen ends.
    if (lastReport_.showing && !ads.showing && promise_) {
        if (*lastReport_.showing == AdUnit::RewardedVideo && lastReport_.earned) {
            // A video pays in the frame it closes, and its screen may close as it pays (a
            // result screen goes back to the menu): closed with nothing paid, it was closed
            // under the video.
            const Gains now = CurrentGains();
            if (promise_->screen && !now.AnyOver(promiseGains_)) {
                auto it = ui_->UICanvas.find(*promise_->screen);
                const bool still = it != ui_->UICanvas.end() && it->second.alive() &&
                                   ui_->IsOpenedUI(*promise_->screen) &&
                                   it->second->opening() == promise_->opening;
                if (!still)
                    Fail("ledger.promiser-closed",
                         std::string("the ") + std::string(ScreenIdName(*promise_->screen)) +
                             " screen whose " + promise_->button +
                             " promised a reward was closed while its video played");
            }
            // What the video pays, in the very frame it closes, counts from its start.
            expect_ = Expect{.promise = *promise_, .before = promiseGains_, .last = promiseGains_};
            if (promise_->button == "SkipButton") Credit(promise_->play, "skipped");
        }
        promise_.reset();
    }
    // Progress: after the adverts' credits, since a video or an interstitial pays the skip
    // in the frame it closes or opens.
    if (p.maxLevel != lastMax_) {
        const int from = lastMax_;
        lastMax_ = p.maxLevel;
        // A challenge at the frontier passed over on its notice (its skip, or the back key)
        // moves the progress on by design, so that a challenge never blocks it.
        if (p.maxLevel == from + 1 && eventWasOpen_ && LevelManager::IsAnnounced(from) &&
            !ui_->IsOpenedUI(UI_ID::Event))
            credits_.push_back({-1, from, "passed over"});
        auto c = std::find_if(credits_.begin(), credits_.end(),
                              [from](const Earned& e) { return e.level == from; });
        if (p.maxLevel != from + 1 || c == credits_.end()) {
            Fail("ledger.progress", "the progress went from level " + std::to_string(from + 1) +
                                        " to " + std::to_string(p.maxLevel + 1) +
                                        " without a win or a paid skip of level " +
                                        std::to_string(from + 1));
        } else {
            // One play of a level moves the progress on once, however it was earned.
            if (c->play >= 0 && !movedOn_.insert(c->play).second)
                Fail("ledger.twice",
                     "one play moved the progress on twice, the second time "
                     "for level " +
                         std::to_string(from + 1) + " (" + c->how + ")");
            credits_.erase(c);
        }
    }
    if (expect_ && expect_->promise.exact()) {
        CheckExactPay(*expect_);
    } else if (expect_) {
        if (CurrentGains().AnyOver(expect_->before)) {
            expect_.reset();
        } else if (++expect_->frames > kPayFrames) {
            Fail("ledger.video-unpaid",
                 "a video watched to the end for " + expect_->promise.button + " on " +
                     (expect_->promise.screen ? std::string(ScreenIdName(*expect_->promise.screen))
                                              : std::string("?")) +
                     " paid nothing");
            expect_.reset();
        }
    }
    CheckBoard(state, won, ads.showing.has_value());
    lastState_ = state;
    lastWon_ = won;
    lastReport_ = ads;
    eventWasOpen_ = ui_->IsOpenedUI(UI_ID::Event);
}

void Session::Credit(int play, const std::string& how) {
    if (how.rfind("skipped", 0) == 0) skippedPlay_ = play;
    credits_.push_back({play, playLevel_[play], how});
}

bool Session::DevPressed() const {
    static const std::set<std::string> kDev = {"ResetButton", "HudResetButton", "UpLevel",
                                               "DownLevel"};
    return options_.developer && kDev.count(pressed_.button) &&
           backend_->frames() - pressed_.frame <= 2;
}

void Session::Pressed(Vector2 at) {
    pressed_ = Press{};
    pressed_.frame = backend_->frames();
    GameObject* target = UiPointer::Raycast(*world_, at);
    Button* b = target ? UiPointer::ButtonOf(*target) : nullptr;
    if (!b) return;
    pressed_.button = b->gameObject().name();
    OwnerOf(&b->gameObject(), &pressed_.screen);
    if (pressed_.screen) {
        auto it = ui_->UICanvas.find(*pressed_.screen);
        if (it != ui_->UICanvas.end() && it->second.alive())
            pressed_.opening = it->second->opening();
    }
}

Session::Gains Session::CurrentGains(bool onScreen) {
    const UserData& p = ProfileAsset(*world_);
    Gains g;
    g.cash = p.Cash();
    g.star = p.star;
    g.magnifier = p.magnifier;
    g.maxLevel = p.maxLevel;
    KeyValueStore& store = world_->store();
    for (size_t i = 0; i < content::ScaleSkins().size(); ++i) {
        g.skins += store.GetInt(ProfileBuilder::SkinKey(ProfileBuilder::Scale, int(i)), 0) >= 1;
        g.adSteps += store.GetInt(ProfileBuilder::VideosKey(ProfileBuilder::Scale, int(i)), 0);
    }
    for (size_t i = 0; i < content::RootSkins().size(); ++i) {
        g.skins += store.GetInt(ProfileBuilder::SkinKey(ProfileBuilder::Root, int(i)), 0) >= 1;
        g.adSteps += store.GetInt(ProfileBuilder::VideosKey(ProfileBuilder::Root, int(i)), 0);
    }
    if (!onScreen) return g;
    auto it = ui_->UICanvas.find(UI_ID::GamePlay);
    if (it != ui_->UICanvas.end() && it->second.alive())
        if (auto* gp = dynamic_cast<UI_GamePlay*>(it->second.get())) g.magnified = gp->magnifier;
    for (const CashFly* f : world_->FindObjectsOfType<CashFly>())
        g.flyers += f->gameObject().activeInHierarchy() ? 1 : 0;
    return g;
}

Transform* Session::Descendant(Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* d = Descendant(*c, name)) return d;
    }
    return nullptr;
}

std::optional<int> Session::Shown(UI_ID screen, std::string_view name, std::string_view path,
                                  bool times) {
    auto it = ui_->UICanvas.find(screen);
    if (it == ui_->UICanvas.end() || !it->second.alive()) return std::nullopt;
    Transform* object = Descendant(it->second->transform(), name);
    Transform* label = object ? object->Find(path) : nullptr;
    const Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
    if (!text) return std::nullopt;
    std::string digits;
    const std::string& shown = text->text;
    size_t at = times ? shown.find('x') : 0;
    if (at == std::string::npos) return std::nullopt;
    at = shown.find_first_of("0123456789", at);
    while (at < shown.size() && std::isdigit(static_cast<unsigned char>(shown[at])))
        digits += shown[at++];
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    return std::stoi(digits);
}

void Session::ReadPromise(Promise& pr) {
    if (!pr.screen) return;
    const UI_ID id = *pr.screen;
    const std::string where = std::string(ScreenIdName(id)) + "'s " + pr.button;
    auto need = [&](std::optional<int> v, const char* what) {
        if (!v) Fail("ledger.video-amount", where + " asked for a video without showing " + what);
        return v;
    };
    if (id == UI_ID::Victory && pr.button == "GetX3Button") {
        // The advert's collect shows its amount on the button.
        pr.cash = need(Shown(id, "GetX3Button", "Caption"), "its amount");
    } else if (id == UI_ID::ChallengeGame && pr.button == "ClaimButtonX3") {
        // "CLAIM xN" with the reward shown above it: N times that.
        const auto times = need(Shown(id, "ClaimButtonX3", "Caption", true), "its times");
        const auto reward = need(Shown(id, "Reward", "Amount"), "the reward");
        if (times && reward) pr.cash = *times * *reward;
    } else if (id == UI_ID::CashAds && pr.button == "AdsButton") {
        pr.cash = need(Shown(id, "Amount", "Amount"), "its amount");
    } else if (id == UI_ID::Shop && pr.button == "AdsButton") {
        pr.cash = need(Shown(id, "AdsButton", "Caption"), "its amount");
    } else if (id == UI_ID::Victory && pr.button == "OpenGiftButton") {
        // The gift: the skin pictured, or, with every skin owned, the cash amount shown.
        auto it = ui_->UICanvas.find(id);
        Transform* cash = it != ui_->UICanvas.end() && it->second.alive()
                              ? Descendant(it->second->transform(), "GiftCash")
                              : nullptr;
        if (cash && cash->gameObject().activeSelf())
            pr.cash = need(Shown(id, "GiftCash", "Amount"), "its amount");
        else
            pr.skins = 1;
    }
}

void Session::CheckExactPay(Expect& e) {
    const Gains now = CurrentGains();
    e.cashIn += std::max(0, now.cash - e.last.cash);
    e.skinsIn += std::max(0, now.skins - e.last.skins);
    e.last = now;
    const Promise& pr = e.promise;
    const std::string where = std::string(ScreenIdName(*pr.screen)) + "'s " + pr.button;
    auto part = [&](int in, int promised, int before, int ceiling, int at, bool& done,
                    const char* what) {
        if (done) return;
        const int due = std::min(promised, ceiling - before);
        if (in < due) return;
        done = true;
        if (in > promised || (in < promised && at < ceiling))
            Fail("ledger.video-amount", "a video watched to the end for " + where + " paid " +
                                            std::to_string(in) + " " + what + " where " +
                                            std::to_string(promised) + " were shown");
    };
    part(e.cashIn, pr.cash.value_or(0), e.before.cash, UserData::kAmountCeiling, now.cash,
         e.cashDone, "cash");
    part(e.skinsIn, pr.skins, e.before.skins, std::numeric_limits<int>::max(), now.skins,
         e.skinsDone, "skins");
    if (e.cashDone && e.skinsDone) {
        ++paidExactly_[where];
        expect_.reset();
    } else if (++e.frames > kPayFrames) {
        Fail(e.cashIn + e.skinsIn == 0 ? "ledger.video-unpaid" : "ledger.video-amount",
             "a video watched to the end for " + where + " paid " + std::to_string(e.cashIn) +
                 " of " + std::to_string(pr.cash.value_or(0)) + " cash, " +
                 std::to_string(e.skinsIn) + " of " + std::to_string(pr.skins) + " skins");
        expect_.reset();
    }
}

}  // namespace eq::explore
