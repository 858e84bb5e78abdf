#include "ui/screens/UI_SaveCode.h"

#include <filesystem>

#include "core/Enums.h"
#include "gameplay/ItemManager.h"
#include "gameplay/LevelManager.h"
#include "platform/Log.h"
#include "services/GameManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_ID.h"
#include "ui/UI_Static.h"
#include "ui/screens/UI_Setting.h"

namespace eq {

namespace {

// The code in lines of a few groups, each line but the last ending with its dash.
std::string InLines(const std::string& code, int groupsPerLine) {
    std::string out;
    int groups = 0;
    for (char c : code) {
        out += c;
        if (c == '-' && ++groups % groupsPerLine == 0) out += '\n';
    }
    return out;
}

int EntryOf(const SaveCode::Entries& entries, std::string_view key) {
    for (const auto& [k, v] : entries)
        if (k == key) return v;
    return 0;
}

}  // namespace

SaveCode::Shape UI_SaveCode::Shape() const {
    return SaveCode::Shape::Of(*data, LevelManager::Instance()->LevelCount());
}

void UI_SaveCode::ShowCode() {
    code_ = SaveCode::Export(*userData, Shape());
    codeTxt->text = InLines(code_, groupsPerLine);
}

void UI_SaveCode::Setup() {
    UI_Canvas::Setup();
    ShowCode();
    pending_.clear();
    loadGO->SetActive(false);
    Say("");
    // An answer to a request of an earlier opening is no longer wanted.
    SaveTransfer& transfer = world().transfer();
    while (transfer.Take()) {
    }
}

void UI_SaveCode::Close() {
    pending_.clear();
    UI_Canvas::Close();
}

void UI_SaveCode::Update() {
    if (auto answer = world().transfer().Take()) Received(*answer);
}

void UI_SaveCode::Say(const std::string& message) {
    messageTxt->text = message;
}

void UI_SaveCode::CopyButton() {
    // The profile may have changed under the pop-up (the cash offer pays over it).
    ShowCode();
    if (world().transfer().Copy(code_))
        Say("The code is on the clipboard.");
    else
        Say("The clipboard cannot be used here. Save the code as a file.");
}

void UI_SaveCode::SaveFileButton() {
    ShowCode();
    const std::string where = world().transfer().Save(code_);
    if (where.empty()) {
        Say("The file could not be saved.");
        return;
    }
    Log::Info("save code: saved to " + where);
    Say("Saved as " + std::filesystem::path(where).filename().string() + ".");
}

void UI_SaveCode::PasteButton() {
    world().transfer().Request(SaveTransfer::Source::Clipboard);
}

void UI_SaveCode::OpenFileButton() {
    world().transfer().Request(SaveTransfer::Source::File);
}

void UI_SaveCode::Received(const SaveTransfer::Received& answer) {
    pending_.clear();
    loadGO->SetActive(false);
    if (!answer.ok) {
        Say(answer.source == SaveTransfer::Source::Clipboard ? "The clipboard holds no text."
                                                             : "No save file could be read.");
        return;
    }
    const SaveCode::Reading reading = SaveCode::Read(answer.text, Shape());
    if (!reading.ok()) {
        Say(SaveCode::Message(reading.error));
        return;
    }
    ShowCode();
    if (SaveCode::Read(code_, Shape()).entries == reading.entries) {
        Say("This code holds the profile you are playing.");
        return;
    }
    pending_ = answer.text;
    loadGO->SetActive(true);
    Say("This code holds LEVEL " +
        std::to_string(EntryOf(reading.entries, UserData::Key_MaxLevel) + 1) + " with " +
        std::to_string(EntryOf(reading.entries, UserData::Key_Cash)) + " coins. LOAD plays it " +
        "in place of this profile.");
}

bool UI_SaveCode::OverMenuOnly() const {
    UI_Game& ui = *UI_Game::Instance();
    for (std::size_t i = 0; i < kScreenCount; ++i) {
        const auto id = static_cast<UI_ID>(i);
        const bool expected =
            id == UI_ID::MainMenu || id == UI_ID::Setting || id == UI_ID::SaveCode;
        if (ui.IsOpenedUI(id) != expected) return false;
    }
    const auto* setting = ui.GetUI<UI_Setting>(UI_ID::Setting);
    return setting && setting->state == GameState::MainMenu &&
           GameManager::Instance()->IsState(GameState::Pause);
}

void UI_SaveCode::LoadButton() {
    if (pending_.empty()) return;
    if (!OverMenuOnly()) {
        Say("A code is loaded from the settings over the main menu only.");
        return;
    }
    const SaveCode::Shape shape = Shape();
    if (const SaveCode::Error error = SaveCode::Import(*userData, pending_, shape);
        error != SaveCode::Error::None) {
        Say(SaveCode::Message(error));
        return;
    }
    // The old profile is gone from the store; everything that shows it is made again from the
    // new one, at the menu, as after a start.
    UI_Game& ui = *UI_Game::Instance();
    Close();
    ui.GetUI(UI_ID::Setting)->Close();
    userData->SetLevelCount(shape.levelCount);
    ItemManager::Instance()->WearProfileSkins();
    UI_Static::Instance()->OnProfileReplaced();
    Log::Info("save code: a profile was loaded");
}

}  // namespace eq
