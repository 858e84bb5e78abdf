// SessionStore — the store every game of an explorer's session opens: what one game wrote is
// what the next one finds, as a phone's storage is. A killed game's store is cut at the kill, so
// nothing its teardown would have written reaches the next game.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"

namespace eq::explore {

class SessionStore final : public KeyValueStore {
public:
    explicit SessionStore(std::shared_ptr<MemoryStore> disk) : disk_(std::move(disk)) {}
    int GetInt(std::string_view key, int defaultValue) const override {
        return disk_->GetInt(key, defaultValue);
    }
    bool HasKey(std::string_view key) const override { return disk_->HasKey(key); }
    void SetInt(std::string_view key, int value) override {
        if (!cut_) disk_->SetInt(key, value);
    }
    void DeleteKey(std::string_view key) override {
        if (!cut_) disk_->DeleteKey(key);
    }
    void DeleteAll() override {
        if (!cut_) disk_->DeleteAll();
    }
    void Cut() { cut_ = true; }

private:
    std::shared_ptr<MemoryStore> disk_;
    bool cut_ = false;
};

}  // namespace eq::explore
