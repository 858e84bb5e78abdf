/*
 * Profile integers live in a map that answers reads, and while storage works each change is also
 * written through to a string area under a prefix. The first refusal sets a flag that is never
 * cleared, after which changes touch the map alone. The analytics log follows the same pattern
 * with its own flag: old lines are loaded at construction, new ones are appended and trimmed in
 * memory, and the whole log is rewritten under one key.
 */
#include "platform/web/WebStore.h"

#include <utility>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/NumberText.h"

namespace eq {

// ---- MemoryStorageArea ----

std::optional<std::string> MemoryStorageArea::Get(const std::string& key) {
    if (!usable_) return std::nullopt;
    auto it = items.find(key);
    if (it == items.end()) return std::nullopt;
    return it->second;
}

bool MemoryStorageArea::Set(const std::string& key, const std::string& value) {
    if (!usable_) return false;
    // The key's present item is left out of the sum because the new one replaces it: with a
    // capacity of 10 and only "ab" = "123" held, writing "ab" = "12345678" needs 2 + 8 = 10 and
    // fits.
    std::size_t used = 0;
    for (const auto& [k, v] : items)
        if (k != key) used += k.size() + v.size();
    if (used + key.size() + value.size() > capacity_) return false;
    items[key] = value;
    return true;
}

void MemoryStorageArea::Remove(const std::string& key) {
    if (usable_) items.erase(key);
}

std::vector<std::string> MemoryStorageArea::Keys() {
    std::vector<std::string> keys;
    if (!usable_) return keys;
    for (const auto& [k, v] : items) keys.push_back(k);
    return keys;
}

// ---- WebStore ----

WebStore::WebStore(std::shared_ptr<StorageArea> area, std::string prefix)
    : area_(std::move(area)), prefix_(std::move(prefix)) {
    if (!area_ || !area_->Usable()) {
        Fail("the browser refuses its storage");
        return;
    }
    const std::string corrupt = prefix_ + "corrupt.";
    for (const std::string& full : area_->Keys()) {
        // Items already set aside also start with the prefix, so without the second test they
        // would be read as profile keys and set aside again at each open.
        if (full.compare(0, prefix_.size(), prefix_) != 0 ||
            full.compare(0, corrupt.size(), corrupt) == 0)
            continue;
        const std::string key = full.substr(prefix_.size());
        const std::optional<std::string> text = area_->Get(full);
        if (!text) continue;
        if (const auto value = NumberText::ParseInt(*text)) {
            values_[key] = *value;
            continue;
        }
        // Kept for a person to look at, out of the profile's way; the default is used.
        Log::Warning("profile store: the value of " + key + " is not a number; set aside as " +
                     corrupt + key);
        // The original is removed only after its copy is stored; if the copy is refused, the text
        // stays where it was and is met again at the next open.
        if (area_->Set(corrupt + key, *text)) area_->Remove(full);
    }
}

int WebStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool WebStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void WebStore::SetInt(std::string_view key, int value) {
    // Memory is changed first, so the new value can be read for the rest of the run even when the
    // write below is refused.
    values_[std::string(key)] = value;
    if (memoryOnly_) return;
    if (!area_->Set(prefix_ + std::string(key), NumberText::Format(value)))
        Fail("the browser's storage is full or refused a write");
}

void WebStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    if (!memoryOnly_) area_->Remove(prefix_ + std::string(key));
}

// Items set aside as corrupt outlive a reset. The loop walks a list of keys returned by value, so
// removing items does not disturb it.
void WebStore::DeleteAll() {
    values_.clear();
    if (memoryOnly_) return;
    const std::string corrupt = prefix_ + "corrupt.";
    for (const std::string& full : area_->Keys())
        if (full.compare(0, prefix_.size(), prefix_) == 0 &&
            full.compare(0, corrupt.size(), corrupt) != 0)
            area_->Remove(full);
}

void WebStore::Fail(const std::string& why) {
    // Only the first failure is logged.
    if (memoryOnly_) return;
    memoryOnly_ = true;
    Log::Error("profile store: " + why + "; the game goes on without saving");
}

bool WebStore::TakeNotice() {
    // Asking before a failure does not use up the notice.
    if (!memoryOnly_ || noticeTaken_) return false;
    noticeTaken_ = true;
    return true;
}

// ---- WebAnalytics ----

WebAnalytics::WebAnalytics(std::shared_ptr<StorageArea> area, Clock clock)
    : area_(std::move(area)), clock_(std::move(clock)) {
    if (!area_ || !area_->Usable()) {
        storing_ = false;
        return;
    }
    if (const auto log = area_->Get(kKey)) {
        std::size_t from = 0;
        while (from < log->size()) {
            std::size_t end = log->find('\n', from);
            if (end == std::string::npos) end = log->size();
            if (end > from) lines_.push_back(log->substr(from, end - from));
            // Steps over the newline. For "a\n\nb" the pieces are "a", an empty one that is
            // dropped, and "b", whose missing newline puts from at 5, past the size of 4.
            from = end + 1;
        }
        while (lines_.size() > kMaxLines) lines_.pop_front();
    }
}

void WebAnalytics::CheckAndFixDependenciesAsync(std::function<void(int status)> done) {
    if (!storing_) Log::Warning("analytics: the browser refuses its storage; events kept in memory");
    // Called before this method returns, with 0 even when storage is refused.
    if (done) done(0);
}

void WebAnalytics::LogEvent(std::string_view name, std::string_view parameter,
                            std::string_view value) {
    sent_.push_back({std::string(name), std::string(parameter), std::string(value)});
    lines_.push_back(
        AnalyticsEventLine(clock_ ? clock_() : std::string(), name, parameter, value));
    while (lines_.size() > kMaxLines) lines_.pop_front();
    if (!storing_) return;
    // An area replaces whole items, so one new event means writing all the kept lines again.
    std::string log;
    for (const std::string& l : lines_) (log += l) += '\n';
    if (!area_->Set(kKey, log)) {
        storing_ = false;
        Log::Warning("analytics: the browser's storage refused the log; events kept in memory");
    }
}

}  // namespace eq
