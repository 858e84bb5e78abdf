// WebStore — the profile in the browser: a KeyValueStore over a storage area of the page
// (IndexedDB, or localStorage where a browser has none), each key under the game's own prefix,
// each value the integer's decimal text.
//
// Reads come from memory, filled from the area once it has been read (an area may read
// asynchronously: the store answers Loaded() only then, and a scene load waits for it). Writes
// are gathered for the frame and handed to the area at its end as one batch, which IndexedDB
// commits in one transaction: a purchase's spend and what it bought are stored together or not
// at all. A stored value that is not a decimal integer is set aside under
// "<prefix>corrupt.<key>" (the log says so) and the default is used, as the desktop store does
// with a corrupt file.
//
// When the area cannot be kept up to date the game goes on in memory for the rest of the run and
// the player is told once for each cause (`TakeNotice`): the storage is refused altogether
// (nothing was read: a first start for the game), it is full or refuses writes (the profile read
// is shown, progress from now on is not saved), or the game was opened again in another tab,
// which now plays and saves while this one stops writing, so an older copy never overwrites a
// newer one. Nothing is thrown.
//
// WebAnalytics — analytics kept in a storage area: a bounded log (the newest kMaxLines JSON
// lines, as the desktop's analytics.jsonl writes them) under one key outside the profile's
// prefix, so a profile reset keeps it. Events that cannot be stored stay in memory, said once in
// the log.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnalyticsService.h"
#include "platform/KeyValueStore.h"

namespace eq {

// One change of a batch: the key set to a value, or removed (no value).
struct StorageChange {
    std::string key;
    std::optional<std::string> value;
};

// A string store of the browser's kind: IndexedDB or localStorage in the page, a map in tests.
class StorageArea {
public:
    // Why an area stopped taking writes.
    enum class Failure { None, Full, Elsewhere };

    virtual ~StorageArea() = default;
    // False until the area's items have been read (an area that reads asynchronously).
    virtual bool Ready() { return true; }
    // False when the page may not use it at all (refused): nothing can be read.
    virtual bool Usable() = 0;
    // False when the items can be read but a write is refused (a full storage).
    virtual bool Writable() { return true; }
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // False when the item was not stored (the area is full or refused).
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual std::vector<std::string> Keys() = 0;
    // Stores a batch; false when it was refused. An area that can stores it whole or not at all;
    // this one writes the changes in turn and stops at the first refused.
    virtual bool Apply(const std::vector<StorageChange>& changes);
    // A refusal found after Apply returned (an asynchronous commit that failed later), or another
    // tab that took the profile over: from then on the area takes nothing more.
    virtual Failure LateFailure() { return Failure::None; }
};

// A StorageArea in memory with a size limit in characters (keys and values), for tests; it can
// be still reading and can report a late failure, as IndexedDB does.
class MemoryStorageArea final : public StorageArea {
public:
    explicit MemoryStorageArea(std::size_t capacity = 5u << 20, bool usable = true)
        : capacity_(capacity), usable_(usable) {}
    bool Ready() override { return ready; }
    Failure LateFailure() override { return lateFailure; }
    bool Usable() override { return usable_; }
    // Whether a probe item would fit.
    bool Writable() override;
    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    std::vector<std::string> Keys() override;

    std::map<std::string, std::string> items;
    std::size_t capacity_;
    bool usable_;
    bool ready = true;
    Failure lateFailure = Failure::None;
};

class WebStore final : public KeyValueStore {
public:
    static constexpr const char* kPrefix = "equipoise.";

    // Whether the profile is being saved, and if not, why.
    enum class Saving {
        Yes,
        Refused,    // no storage at all: nothing was read, nothing is kept
        Full,       // the stored profile was read; writes are refused
        Elsewhere,  // the game was opened again in another tab, which saves from now on
    };

    explicit WebStore(std::shared_ptr<StorageArea> area, std::string prefix = kPrefix);

    int GetInt(std::string_view key, int defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Loaded() override;
    // Commits the frame's changes, and hears of a commit refused since the last frame.
    void EndFrame() override;

    Saving saving() const { return saving_; }
    // True once the profile lives in memory only (storage refused, full, or taken by a tab).
    bool memoryOnly() const { return saving_ != Saving::Yes; }
    // Why the store stopped saving, the first time it is asked after that changed (so the player
    // is told once for each cause); Saving::Yes otherwise.
    Saving TakeNotice();

private:
    void Read();
    void Stop(Saving why, const std::string& log);

    std::shared_ptr<StorageArea> area_;
    std::string prefix_;
    std::map<std::string, int, std::less<>> values_;
    // This frame's changes: key -> the new text, or none for a key erased.
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;
    bool clearAll_ = false;  // DeleteAll this frame: every stored key goes first
    bool read_ = false;
    Saving saving_ = Saving::Yes;
    Saving told_ = Saving::Yes;
};

class WebAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kKey = "equipoise-analytics";
    static constexpr std::size_t kMaxLines = 500;
    using Clock = std::function<std::string()>;

    WebAnalytics(std::shared_ptr<StorageArea> area, Clock clock);

    // Completes at once: the log is usable, in storage or in memory.
    void CheckAndFixDependenciesAsync(std::function<void(int status)> done) override;
    void LogEvent(std::string_view name, std::string_view parameter,
                  std::string_view value) override;
    const std::vector<AnalyticsEvent>& SentEvents() const override { return sent_; }

    // The lines kept, oldest first.
    const std::deque<std::string>& lines() const { return lines_; }

private:
    std::shared_ptr<StorageArea> area_;
    Clock clock_;
    std::deque<std::string> lines_;
    bool storing_ = true;
    std::vector<AnalyticsEvent> sent_;
};

}  // namespace eq
