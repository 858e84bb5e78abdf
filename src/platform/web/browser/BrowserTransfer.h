// BrowserTransfer — the save code's way in and out of the browser: COPY puts it on the system
// clipboard, SAVE FILE downloads it as equipoise-save.txt, PASTE asks the player for it in the
// browser's own text box (where the phone's paste works without a clipboard permission), and
// OPEN FILE opens the file picker.
//
// The page answers a request later, from its own events (the text box returns, a file is read);
// the answers wait in the page until the game takes them at a frame. A text box cancelled or a
// picker closed answers nothing; a file larger than a save code could be is refused unread.
#pragma once

#include "platform/SaveTransfer.h"

namespace eq::web {

class BrowserTransfer final : public SaveTransfer {
public:
    static constexpr const char* kFileName = "equipoise-save.txt";

    bool Copy(const std::string& text) override;
    std::string Save(const std::string& text) override;
    void Request(Source source) override;
    std::optional<Received> Take() override;
};

}  // namespace eq::web
