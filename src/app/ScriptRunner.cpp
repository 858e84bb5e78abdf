#include "app/ScriptRunner.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/AdsCommands.h"
#include "app/GameCalls.h"
#include "app/StartingProfiles.h"
#include "app/StateReport.h"
#include "platform/LocalTransfer.h"
#include "platform/NumberText.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/UiProbe.h"

namespace eq {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

bool ScriptRunner::Run(std::istream& in, std::string& error) {
    std::string line;
    // The count starts at 1 and includes blank and comment lines, so the number in an error
    // matches the line in the script. It starts again with each Run.
    for (int n = 1; std::getline(in, line); ++n)
        if (!RunLine(line, n, error)) return false;
    return true;
}

bool ScriptRunner::RunLine(const std::string& line, int lineNumber, std::string& error) {
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& cmd = w[0];
    auto fail = [&](const std::string& why) {
        error = "script line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    auto arity = [&](size_t n) { return w.size() == n + 1; };

    if (cmd == "frames") {
        const auto n = arity(1) ? NumberText::ParseInt(w[1]) : std::nullopt;
        if (!n || *n < 0) return fail("frames takes a whole number of at least 0");
        backend_.RunFrames(*n);
    } else if (cmd == "seconds") {
        const auto s = arity(1) ? NumberText::ParseFloat(w[1]) : std::nullopt;
        if (!s || *s < 0) return fail("seconds takes a number of at least 0");
        backend_.RunSeconds(*s);
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        const auto x = arity(2) ? NumberText::ParseFloat(w[1]) : std::nullopt;
        const auto y = arity(2) ? NumberText::ParseFloat(w[2]) : std::nullopt;
        if (!x || !y) return fail(cmd + " takes two numbers: X Y in pixels");
        const Vector2 p(*x, *y);
        if (cmd == "down")
            backend_.Press(p);
        else if (cmd == "move")
            backend_.Move(p);
        else
            backend_.Release(p);
    } else if (cmd == "back") {
        if (!arity(0)) return fail("back takes nothing");
        backend_.Back();
    } else if (cmd == "button" || cmd == "button?") {
        if (!arity(1)) return fail(cmd + " takes one button name");
        std::string why;
        // "button?" taps the button when one is shown and carries on when none is.
        if (!UiProbe::Tap(world_, backend_, w[1], why) && cmd == "button") return fail(why);
    } else if (cmd == "call") {
        if (!arity(1)) return fail("call takes one operation name");
        std::string why;
        if (!GameCalls::Call(world_, w[1], why)) return fail(why);
    } else if (cmd == "ads") {
        std::string why;
        if (!RunAdsCommand(world_, {w.begin() + 1, w.end()}, why)) return fail(why);
    } else if (cmd == "pause") {
        if (!arity(1) || (w[1] != "on" && w[1] != "off")) return fail("pause takes on or off");
        world_.SetApplicationPaused(w[1] == "on");
    } else if (cmd == "profile") {
        if (!arity(1)) return fail("profile takes one profile name");
        std::string why;
        if (!StartingProfiles::Apply(world_, w[1], why)) return fail(why);
    } else if (cmd == "clipboard") {
        // The rest of the line, as it is, goes on the game's own clipboard (a player's paste).
        auto* transfer = dynamic_cast<LocalTransfer*>(&world_.transfer());
        if (!transfer) return fail("clipboard works with the game's own clipboard only");
        const size_t at = line.find("clipboard") + std::string_view("clipboard").size();
        const size_t from = line.find_first_not_of(" \t", at);
        transfer->SetClipboard(from == std::string::npos ? std::string() : line.substr(from));
    } else if (cmd == "restart") {
        // Only the explorer owns a game it can end and start again on the same profile; a
        // scripted run of the executable is one game.
        if (!arity(1) || (w[1] != "clean" && w[1] != "kill")) return fail("restart takes clean or kill");
        return fail("restart ends the game and starts it again: run the script with --explore-check");
    } else if (cmd == "state") {
        if (!arity(0)) return fail("state takes nothing");
        out_ << StateJson(world_) << '\n';
        out_.flush();
    } else {
        return fail("unknown command \"" + cmd + "\"");
    }
    return true;
}

}  // namespace eq
