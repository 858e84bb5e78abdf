#include "platform/MemoryStore.h"

namespace eq {

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second : defaultValue;
}

bool MemoryStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryStore::SetInt(std::string_view key, int value) {
    // Overwrites, the common case, must not allocate; only a new key copies its text.
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

}  // namespace eq
