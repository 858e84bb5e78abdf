// MemoryStore — a KeyValueStore held only in memory: the store of tests, and the read cache (and
// last-resort fallback) of SqliteStore. Nothing survives the process.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"

namespace eq {

class MemoryStore final : public KeyValueStore {
public:
    int GetInt(std::string_view key, int defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Number of stored keys.
    std::size_t size() const { return values_.size(); }
    // Every stored key and value, in key order.
    const std::map<std::string, int, std::less<>>& entries() const { return values_; }

private:
    // std::less<> lets reads look up a string_view without building a std::string.
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace eq
