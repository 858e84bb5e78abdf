// SaveTransfer — how a text the player keeps (the save code) leaves the game and comes back: the
// system clipboard and a file.
//
// Writing answers at once. Reading may have to ask the player (the browser's paste box, its file
// picker), so a read is a request whose answer the game takes in this frame or a later one
// (Take), on the main thread, as the advertising service answers; an answer that never comes (a
// picker closed) leaves nothing to take. The headless backend answers every request at once, so
// a script runs the same frame for frame.
#pragma once

#include <optional>
#include <string>

namespace eq {

class SaveTransfer {
public:
    enum class Source { Clipboard, File };
    struct Received {
        Source source = Source::Clipboard;
        bool ok = false;   // false: nothing could be read (no clipboard, no file, refused)
        std::string text;  // what was read, as it was
    };

    virtual ~SaveTransfer() = default;

    // Puts text on the clipboard; false when there is none or it refused.
    virtual bool Copy(const std::string& text) = 0;
    // Keeps text as a file; answers where it went, for the player (a path, a file name), or ""
    // when it could not be written.
    virtual std::string Save(const std::string& text) = 0;
    // Asks for the text of the clipboard or of a file.
    virtual void Request(Source source) = 0;
    // The oldest answer not yet taken.
    virtual std::optional<Received> Take() = 0;
};

}  // namespace eq
