// ExplorerShrink — the explorer's failures made short and printed: a run replayed from its steps,
// shrunk to fewer steps that still fail the same check, and printed as a script that
// `--explore-check` replays.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Explorer.h"
#include "app/ExplorerSession.h"

namespace eq::explore {

// What one replay of a run's steps came to.
struct RunResult {
    std::optional<Failure> failure;
    std::vector<Failure> skipped;
    size_t failedAt = 0;  // the step that failed
    std::vector<std::string> script;
    std::uint64_t frames = 0;
    std::set<std::string> covered;
};

// Starts a session on the profile and runs the given steps with their checks.
RunResult Replay(std::uint64_t seed, const std::string& profile, std::vector<Action>& actions,
                 const ExploreOptions& options);

// Removes steps while the run still fails the same check, in halving chunks; last is the replay
// of the steps returned.
std::vector<Action> Shrink(std::uint64_t seed, const std::string& profile,
                           std::vector<Action> actions, const std::string& check,
                           const ExploreOptions& options, RunResult& last);

// The failure's header (seed, profile, check, what, how to replay) and the script's lines.
void PrintScript(std::ostream& out, std::uint64_t seed, const ExploreOptions& options,
                 const std::string& profile, const Failure& f,
                 const std::vector<std::string>& lines);

}  // namespace eq::explore
