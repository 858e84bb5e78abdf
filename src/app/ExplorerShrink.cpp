#include "app/ExplorerShrink.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "app/ExplorerDriver.h"

namespace eq::explore {

namespace {

constexpr int kShrinkReplays = 160;  // replays one failure may spend on shrinking

}  // namespace

RunResult Replay(std::uint64_t seed, const std::string& profile, std::vector<Action>& actions,
                 const ExploreOptions& options) {
    Session s(seed, options);
    Driver d(s);
    RunResult r;
    s.Line("profile " + profile);
    for (const char* line : kStartLines) s.Line(line);
    for (size_t i = 0; i < actions.size() && !s.ended(); ++i) {
        d.Do(actions[i]);
        r.failedAt = i;
    }
    r.failure = s.failure();
    r.skipped = s.skipped();
    r.script = s.lines();
    r.frames = s.frames();
    r.covered = s.covered();
    return r;
}

std::vector<Action> Shrink(std::uint64_t seed, const std::string& profile,
                           std::vector<Action> actions, const std::string& check,
                           const ExploreOptions& options, RunResult& last) {
    int replays = 0;
    size_t chunks = 2;
    while (actions.size() > 1 && replays < kShrinkReplays) {
        const size_t size = (actions.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (size_t start = 0; start < actions.size() && replays < kShrinkReplays; start += size) {
            std::vector<Action> candidate(actions.begin(), actions.begin() + long(start));
            candidate.insert(candidate.end(),
                             actions.begin() + long(std::min(start + size, actions.size())),
                             actions.end());
            ++replays;
            RunResult r = Replay(seed, profile, candidate, options);
            if (r.failure && r.failure->check == check) {
                candidate.resize(r.failedAt + 1);
                actions = std::move(candidate);
                last = std::move(r);
                chunks = std::max<size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (chunks >= actions.size()) break;
            chunks = std::min(chunks * 2, actions.size());
        }
    }
    return actions;
}

void PrintScript(std::ostream& out, std::uint64_t seed, const ExploreOptions& options,
                 const std::string& profile, const Failure& f,
                 const std::vector<std::string>& lines) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", options.date.year, options.date.month,
                  options.date.day);
    out << "# explorer: seed " << seed << ", profile " << profile << ", check " << f.check << "\n";
    out << "# " << f.what << "\n";
    // A developer's run replays only with the panel on: without it its buttons are not there.
    out << "# replay: equipoise --headless" << (options.developer ? " --dev" : "") << " --seed "
        << seed << " --date " << date << " --explore-check FILE\n";
    for (const std::string& line : lines) out << line << "\n";
}

}  // namespace eq::explore
