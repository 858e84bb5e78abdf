// Contract — EQ_EXPECT(condition, "message"): the check for what code relies on and cannot go on
// without (a pooled object spawned, a screen found, an index in range, a singleton present).
//
// Unlike assert it stays in the release build: a broken contract writes the message, with the
// file and line, to standard error and stops the program, rather than running on into undefined
// behaviour. Use it where the next line would dereference, index or divide by what it checks;
// a failure the player may meet (a file, a network, content) is handled and logged instead, and
// broken content stops start-up with a ContentError.
//
//     Item* item = pool.Spawn(position);
//     EQ_EXPECT(item, "the item pool spawns an item for every slot");
//
// NOTE: the condition is evaluated once, in every build; keep it cheap and free of effects. The
// message is a string literal and costs nothing until the check fails.
#pragma once

namespace eq {

// Writes "broken contract: message (file:line)" to standard error and aborts.
[[noreturn]] void ContractBroken(const char* message, const char* file, int line);

}  // namespace eq

#define EQ_EXPECT(condition, message)                    \
    (static_cast<bool>(condition) ? static_cast<void>(0) \
                                  : ::eq::ContractBroken(message, __FILE__, __LINE__))
