#include "platform/web/WebStore.h"

#include <utility>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/NumberText.h"

namespace eq {

// ---- StorageArea ----

bool StorageArea::Apply(const std::vector<StorageChange>& changes) {
    // Undone in reverse at the first refusal: each undo gives back a state the area held a moment
    // ago, so it always fits, and the batch is stored whole or not at all.
    std::vector<StorageChange> undo;
    undo.reserve(changes.size());
    for (const StorageChange& c : changes) {
        std::optional<std::string> before = Get(c.key);
        if (c.value) {
            if (!Set(c.key, *c.value)) {
                for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
                    if (it->value)
                        Set(it->key, *it->value);
                    else
                        Remove(it->key);
                }
                return false;
            }
        } else {
            Remove(c.key);
        }
        undo.push_back({c.key, std::move(before)});
    }
    return true;
}

// ---- MemoryStorageArea ----

namespace {
// The item a store writes and removes again to learn whether the area takes writes.
constexpr const char* kProbeKey = "equipoise-probe";
}  // namespace

bool MemoryStorageArea::Writable() {
    if (!Set(kProbeKey, "1")) return false;
    Remove(kProbeKey);
    return true;
}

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
    if (!area_) {
        read_ = true;
        Stop(Saving::Refused, "the browser refuses its storage");
        return;
    }
    if (area_->Ready()) Read();
}

void WebStore::Read() {
    read_ = true;
    if (!area_->Usable()) {
        Stop(Saving::Refused, "the browser refuses its storage");
        return;
    }
    // Reads first: a storage that refuses writes still shows the profile it holds.
    const bool writable = area_->Writable();
    const std::string corrupt = prefix_ + "corrupt.";
    for (const std::string& full : area_->Keys()) {
        if (full.compare(0, prefix_.size(), prefix_) != 0 ||
            full.compare(0, corrupt.size(), corrupt) == 0)
            continue;
        const std::string key = full.substr(prefix_.size());
        // Changed (or all erased) before the read finished: the newer state stands.
        if (clearAll_ || pending_.find(key) != pending_.end()) continue;
        const std::optional<std::string> text = area_->Get(full);
        if (!text) continue;
        if (const auto value = NumberText::ParseInt(*text)) {
            values_[key] = *value;
            continue;
        }
        // Kept for a person to look at, out of the profile's way; the default is used.
        Log::Warning("profile store: the value of " + key + " is not a number; set aside as " +
                     corrupt + key);
        if (writable) area_->Apply({{corrupt + key, *text}, {full, std::nullopt}});
    }
    if (!writable)
        Stop(Saving::Full, "the browser's storage refuses writes; the profile it holds is shown");
}

bool WebStore::Loaded() {
    if (!read_ && area_->Ready()) Read();
    return read_;
}

int WebStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool WebStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void WebStore::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    if (saving_ == Saving::Yes) pending_[std::string(key)] = NumberText::Format(value);
}

void WebStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    if (saving_ == Saving::Yes) pending_[std::string(key)] = std::nullopt;
}

void WebStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = saving_ == Saving::Yes;
}

void WebStore::EndFrame() {
    // Still reading: the frame's changes wait for the read, which they override.
    if (!Loaded()) return;
    // A full storage is still told when another tab takes over.
    if (saving_ == Saving::Yes || saving_ == Saving::Full) {
        switch (area_->LateFailure()) {
            case StorageArea::Failure::None:
                break;
            case StorageArea::Failure::Full:
                Stop(Saving::Full, "the browser's storage is full or refused a write");
                break;
            case StorageArea::Failure::Elsewhere:
                Stop(Saving::Elsewhere, "the game was opened in another tab, which saves now");
                break;
        }
    }
    if (saving_ != Saving::Yes) {
        pending_.clear();
        clearAll_ = false;
        return;
    }
    if (pending_.empty() && !clearAll_) return;
    std::vector<StorageChange> changes;
    if (clearAll_) {
        const std::string corrupt = prefix_ + "corrupt.";
        for (const std::string& full : area_->Keys())
            if (full.compare(0, prefix_.size(), prefix_) == 0 &&
                full.compare(0, corrupt.size(), corrupt) != 0 &&
                pending_.find(std::string_view(full).substr(prefix_.size())) == pending_.end())
                changes.push_back({full, std::nullopt});
    }
    for (auto& [key, text] : pending_) changes.push_back({prefix_ + key, std::move(text)});
    pending_.clear();
    clearAll_ = false;
    if (!area_->Apply(changes)) Stop(Saving::Full, "the browser's storage is full or refused a write");
}

void WebStore::Stop(Saving why, const std::string& log) {
    // Once stopped, only another tab taking over is worth telling as well.
    if (saving_ != Saving::Yes && why != Saving::Elsewhere) return;
    if (saving_ == why) return;
    saving_ = why;
    Log::Error("profile store: " + log + "; the game goes on without saving");
}

WebStore::Saving WebStore::TakeNotice() {
    if (saving_ == told_) return Saving::Yes;
    told_ = saving_;
    return saving_;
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
