// ScriptRunner — runs the automation script, one command per line:
//
//   frames N        run N frames                seconds S     run S seconds of frames
//   down X Y        press the pointer at X, Y    move X Y      move it     up X Y   release it
//   back            press the back key          call NAME     a game operation (GameCalls)
//   button NAME     tap the shown button of that name (button? NAME: when there is one)
//   state           print one JSON line of the game's state (StateReport)
//   pause on|off    the application goes to the background, or comes back (as a phone's home
//                   button and return do; the frames go on as the script runs them)
//   profile NAME    start from that profile (StartingProfiles); only before the game scene starts
//   clipboard TEXT  put the rest of the line on the game's own clipboard (a save code to paste)
//   button NAME     tap the topmost shown button of that name      ads ...  see AdsCommands
//   restart clean|kill  end the game (its teardown run, or none) and start it again on the same
//                   profile: only under the explorer (--explore-check), which owns the game
//
// Positions are screen pixels, x right and y up. Blank lines and lines starting with '#' are
// skipped. An unknown command or a bad argument stops the script with its line number.
#pragma once

#include <iosfwd>
#include <string>

namespace eq {

class HeadlessBackend;
class World;

class ScriptRunner {
public:
    ScriptRunner(World& world, HeadlessBackend& backend, std::ostream& out)
        : world_(world), backend_(backend), out_(out) {}

    // Runs every line of in; false on the first bad line, with error naming it.
    bool Run(std::istream& in, std::string& error);
    // Runs one line (lineNumber for messages).
    bool RunLine(const std::string& line, int lineNumber, std::string& error);

private:
    World& world_;
    HeadlessBackend& backend_;
    std::ostream& out_;
};

}  // namespace eq
