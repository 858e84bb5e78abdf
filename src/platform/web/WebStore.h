// WebStore — the profile in the browser: a KeyValueStore over the page's storage area
// (localStorage), each key under the game's own prefix, each value the integer's decimal text.
//
// Reads come from memory, filled from the area at open. Every SetInt is stored in the area before
// it returns, as one item (so no record is ever half written). A stored value that is not a
// decimal integer is set aside under "<prefix>corrupt.<key>" (the log says so) and the default
// is used, as the desktop store does with a corrupt file.
//
// Storage that is refused (a private window, storage switched off) or full: the store goes on in
// memory for the rest of the run, logs why and raises `memoryOnly()`, which the backend shows the
// player once. Nothing is thrown.
//
// WebAnalytics — analytics kept in the same area: a bounded log (the newest kMaxLines JSON lines,
// as the desktop's analytics.jsonl writes them) under one key outside the profile's prefix, so a
// profile reset keeps it. Events that cannot be stored stay in memory, said once in the log.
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

// A string store of the browser's kind: localStorage in the page, a map in tests.
class StorageArea {
public:
    virtual ~StorageArea() = default;
    // False when the page may not use it at all (refused).
    virtual bool Usable() = 0;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // False when the item was not stored (the area is full or refused).
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual std::vector<std::string> Keys() = 0;
};

// A StorageArea in memory with a size limit in characters (keys and values), for tests.
class MemoryStorageArea final : public StorageArea {
public:
    explicit MemoryStorageArea(std::size_t capacity = 5u << 20, bool usable = true)
        : capacity_(capacity), usable_(usable) {}
    bool Usable() override { return usable_; }
    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    std::vector<std::string> Keys() override;

    std::map<std::string, std::string> items;
    std::size_t capacity_;
    bool usable_;
};

class WebStore final : public KeyValueStore {
public:
    static constexpr const char* kPrefix = "equipoise.";

    explicit WebStore(std::shared_ptr<StorageArea> area, std::string prefix = kPrefix);

    int GetInt(std::string_view key, int defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // True once storage has failed (or was refused at open): the profile lives in memory only.
    bool memoryOnly() const { return memoryOnly_; }
    // True the first time it is asked after memoryOnly() became true, so the player is told once.
    bool TakeNotice();

private:
    void Fail(const std::string& why);

    std::shared_ptr<StorageArea> area_;
    std::string prefix_;
    std::map<std::string, int, std::less<>> values_;
    bool memoryOnly_ = false;
    bool noticeTaken_ = false;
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
