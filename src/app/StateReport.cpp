#include "app/StateReport.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/GameProbe.h"
#include "app/JsonWriter.h"
#include "gameplay/Balance.h"
#include "gameplay/CameraMain.h"
#include "gameplay/Item.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Plate.h"
#include "gameplay/Pool.h"
#include "gameplay/SlotManager.h"
#include "platform/LocalTransfer.h"
#include "platform/OfflineAds.h"
#include "scenes/ProfileAsset.h"
#include "services/GameManager.h"
#include "services/SoundManager.h"
#include "ui/UI_Game.h"
#include "ui/UiProbe.h"

namespace eq {

namespace {

// Finds the screen's id by comparing canvas pointers, and gives "?" for a canvas that is not
// registered in UICanvas.
std::string_view ScreenName(const UI_Game& ui, const UI_Canvas* canvas) {
    for (const auto& [id, ref] : ui.UICanvas)
        if (ref.get() == canvas) return ScreenIdName(id);
    return "?";
}

// Writes the first components of v: 2 for a screen point, which drops its depth, and 3 for a world
// position.
void WriteVector(JsonWriter& j, const Vector3& v, int components) {
    j.BeginArray();
    for (int i = 0; i < components; ++i) j.Number(v[i]);
    j.EndArray();
}

void WritePlate(JsonWriter& j, const Plate& plate, const Camera* camera) {
    j.BeginObject();
    j.Key("weight");
    j.Number(plate.GetWeights());
    j.Key("rounded");
    j.Number(Balance::Rounded(plate.GetWeights()));
    j.Key("count");
    j.Int(plate.Count());
    j.Key("locked");
    j.Bool(plate.isBlock);
    if (camera) {  // where a finger lets go of an item for this plate
        j.Key("screen");
        WriteVector(j, camera->WorldToScreenPoint(plate.tf->position()), 2);
    }
    j.EndObject();
}

// How far the `sounds` field has read the effects' player, per World.
struct SoundsReported {
    // Remembered to notice that the player has been replaced; plays is a position in that one
    // player's count and means nothing for another.
    const AudioSource* source = nullptr;
    int plays = 0;
};

// The effects played since the last report (or since the game scene started), oldest first.
void WriteSounds(JsonWriter& j, World& world) {
    SoundsReported& seen = world.Statics<SoundsReported>();
    const SoundManager* sound = world.FindObjectOfType<SoundManager>();
    const AudioSource* source = sound ? sound->source : nullptr;
    // A new scene brings a new player, so reading starts again at 0. With no player the mark is
    // cleared too, and the list below is written empty.
    if (source != seen.source) seen = {source, 0};
    j.Key("sounds");
    j.BeginArray();
    if (source) {
        for (const std::string& name : source->PlaysSince(seen.plays)) j.String(name);
        // Moved up only after the names are written. If the total was 5 at the last report and is
        // 8 now, this report lists plays 6 to 8 and the next starts after 8.
        seen.plays = source->totalPlays();
    }
    j.EndArray();
}

}  // namespace

std::string StateJson(World& world) {
    JsonWriter j;
    j.BeginObject();
    const UserData& profile = ProfileAsset(world);
    j.Key("PlayingLevel");
    j.Int(profile.PlayingLevel);
    j.Key("maxLevel");
    j.Int(profile.maxLevel);
    j.Key("cash");
    j.Int(profile.Cash());
    j.Key("stars");
    j.Int(profile.star);
    j.Key("magnifiers");
    j.Int(profile.magnifier);
    j.Key("scene");
    j.String(world.activeScene().name);

    if (auto* game = world.FindObjectOfType<GameManager>()) {
        j.Key("gameState");
        j.String(EnumName(game->gameState));
    }
    if (auto* ui = world.FindObjectOfType<UI_Game>()) {
        j.Key("screens");
        j.BeginArray();
        for (size_t id = 0; id < kScreenCount; ++id)
            if (ui->IsOpenedUI(static_cast<UI_ID>(id)))
                j.String(ScreenIdName(static_cast<UI_ID>(id)));
        j.EndArray();
        j.Key("backTop");
        if (const UI_Canvas* top = ui->BackTopUI())
            j.String(ScreenName(*ui, top));
        else
            j.Null();
    }
    // What the screens and the layers over the game show, by where it is shown.
    j.Key("texts");
    j.BeginObject();
    {
        const auto texts = UiProbe::VisibleTexts(world);
        std::vector<std::string_view> owners;
        for (const auto& [owner, text] : texts)
            if (std::find(owners.begin(), owners.end(), owner) == owners.end())
                owners.push_back(owner);
        for (std::string_view owner : owners) {
            j.Key(owner);
            j.BeginArray();
            for (const auto& [o, text] : texts)
                if (o == owner) j.String(text);
            j.EndArray();
        }
    }
    j.EndObject();
    j.Key("analytics");
    j.BeginArray();
    for (const AnalyticsEvent& e : world.analytics().SentEvents()) {
        j.BeginArray();
        j.String(e.name);
        j.String(e.parameter);
        j.String(e.value);
        j.EndArray();
    }
    j.EndArray();

    if (const auto* offline = dynamic_cast<const OfflineAds*>(&world.ads())) {
        const OfflineAds::Report ads = offline->report();
        j.Key("ads");
        j.BeginObject();
        j.Key("rewarded");
        j.String(ads.rewardedLoaded ? "loaded" : ads.rewardedLoading ? "loading" : "none");
        j.Key("inter");
        j.String(ads.interstitialLoaded ? "loaded" : ads.interstitialLoading ? "loading" : "none");
        j.Key("showing");
        j.String(OfflineAds::UnitName(ads.showing));
        if (ads.showing) {
            j.Key("secondsLeft");
            j.Number(ads.secondsLeft);
            j.Key("closable");
            j.Bool(ads.closable);
            j.Key("earned");
            j.Bool(ads.earned);
        }
        j.EndObject();
    }
    j.Key("timeScale");
    j.Number(Time::timeScale());
    j.Key("paused");
    j.Bool(world.applicationPaused());
    j.Key("audioPaused");
    j.Bool(AudioSource::paused());
    WriteSounds(j, world);
    // The save code's clipboard and file, where they are the game's own (native runs).
    if (const auto* transfer = dynamic_cast<const LocalTransfer*>(&world.transfer())) {
        j.Key("saveCode");
        j.BeginObject();
        j.Key("clipboard");
        if (auto text = transfer->clipboard())
            j.String(*text);
        else
            j.Null();
        j.Key("file");
        if (auto text = transfer->fileText())
            j.String(*text);
        else
            j.Null();
        j.EndObject();
    }

    LevelManager* level = world.FindObjectOfType<LevelManager>();
    Camera* camera = GameProbe(world).camera;
    if (level && level->balance) {
        const Balance& b = *level->balance;
        j.Key("plates");
        j.BeginObject();
        j.Key("left");
        WritePlate(j, *b.plateLeft, camera);
        j.Key("right");
        WritePlate(j, *b.plateRight, camera);
        j.EndObject();
        j.Key("beam");
        j.BeginObject();
        j.Key("state");
        j.Int(static_cast<int>(b.state));
        j.Key("bank");
        j.Int(static_cast<int>(b.bankState));
        j.Key("angle");
        float angle = b.tf->localEulerAngles().z;
        if (angle > 180) angle -= 360;
        j.Number(angle);
        j.EndObject();
    }
    if (level && level->slots) {
        j.Key("slots");
        j.BeginArray();
        for (const Slot* s : level->slots->slots) {
            j.BeginObject();
            j.Key("position");
            WriteVector(j, s->tf->position(), 3);
            j.Key("item");
            if (s->item)
                j.String(s->item->gameObject().name());
            else
                j.Null();
            j.EndObject();
        }
        j.EndArray();
    }
    j.Key("items");
    j.BeginArray();
    for (auto& [name, pool] : Pool::itemPools())
        for (const Item* item : pool.items_Active) {
            j.BeginObject();
            j.Key("name");
            j.String(name);
            j.Key("area");
            j.String(EnumName(item->state));
            j.Key("weight");
            j.Number(item->weight);
            j.Key("pickable");
            j.Bool(item->box && item->box->enabled());
            if (camera) {
                j.Key("screen");
                WriteVector(j, camera->WorldToScreenPoint(GameProbe::GrabPoint(*item)), 2);
            }
            j.EndObject();
        }
    j.EndArray();
    j.EndObject();
    return j.str();
}

}  // namespace eq
