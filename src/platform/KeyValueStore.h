// KeyValueStore — the persistent store of integers under text keys that holds the player profile.
//
// NOTE: whatever one frame changed (a purchase's spend and what it bought, a reward's record
// taken and its cash paid) is stored whole or not at all. The World opens a frame on the store
// (BeginFrame) and closes it (EndFrame), and a store that commits does so once, at the frame's
// end: a process killed during a frame loses that frame's changes, never half of them. A write
// made outside a frame (start-up, tools, tests) is durable before it returns. Reads come from
// memory.
//
// The browser's store cannot write synchronously: it gathers a frame's writes and commits them
// together when the World ends the frame. It also reads the stored profile while the loading
// screen shows; a scene load waits until Loaded() answers true. Every other store is loaded from
// the start.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eq {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Value under key, or defaultValue when the key is absent.
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    // Whether a value is stored under key.
    virtual bool HasKey(std::string_view key) const = 0;
    // Stores value under key (replacing any earlier value); durable at the end of the frame, or
    // before returning outside one.
    virtual void SetInt(std::string_view key, int value) = 0;
    // Erases one key; absent keys are fine.
    virtual void DeleteKey(std::string_view key) = 0;
    // Erases every key of the store.
    virtual void DeleteAll() = 0;
    // Erases every key and stores entries instead, as one change: a store that commits (the
    // SQLite file) holds the old contents or the new ones after a crash, never a mix. The base
    // version is the plain sequence, for stores with nothing to tear (the browser's store
    // gathers it with the frame's other changes into one transaction).
    virtual void ReplaceAll(const std::vector<std::pair<std::string, int>>& entries) {
        DeleteAll();
        for (const auto& [key, value] : entries) SetInt(key, value);
    }

    // Whether the stored values have been read (nothing can be read before).
    virtual bool Loaded() { return true; }
    // A frame begins: what it changes is committed together at its end.
    virtual void BeginFrame() {}
    // The frame is over: what it changed is committed now.
    virtual void EndFrame() {}
};

}  // namespace eq
