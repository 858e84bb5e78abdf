#include "platform/web/browser/IndexedDbArea.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/JsonText.h"

namespace eq::web {

namespace {

// 0 while reading, 1 when the items are in, 2 when there is no IndexedDB to use.
EM_JS(int, eq_idb_state, (), {
    var s = Module["eqStore"];
    if (!s || s.state === "missing") return 2;
    return s.state === "ready" ? 1 : 0;
});

EM_JS(int, eq_idb_count, (), { return Module["eqStore"].items.length; });

// Item i's key (part 0) or text (part 1), malloc'd.
EM_JS(char*, eq_idb_item, (int i, int part), {
    var v = String(Module["eqStore"].items[i][part]);
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

EM_JS(int, eq_idb_writable, (), { return Module["eqStore"].writable ? 1 : 0; });

// 0 none, 1 full, 2 another tab.
EM_JS(int, eq_idb_failure, (), {
    var f = Module["eqStore"].failure;
    return f === "elsewhere" ? 2 : f ? 1 : 0;
});

EM_JS(int, eq_idb_commit, (const char* json), {
    try {
        return Module["eqStore"].commit(JSON.parse(UTF8ToString(json))) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

std::string TakeString(char* p) {
    std::string s(p);
    std::free(p);
    return s;
}

}  // namespace

bool IndexedDbArea::Ready() {
    if (mode_ != Mode::Reading) return true;
    switch (eq_idb_state()) {
        case 0:
            return false;
        case 1:
            for (int i = 0, n = eq_idb_count(); i < n; ++i)
                items_[TakeString(eq_idb_item(i, 0))] = TakeString(eq_idb_item(i, 1));
            mode_ = Mode::Database;
            return true;
        default:
            local_ = std::make_unique<LocalStorageArea>();
            mode_ = Mode::Local;
            return true;
    }
}

bool IndexedDbArea::Usable() {
    return mode_ == Mode::Local ? local_->Usable() : mode_ == Mode::Database;
}

bool IndexedDbArea::Writable() {
    if (mode_ == Mode::Local) return local_->Writable();
    return mode_ == Mode::Database && eq_idb_writable() != 0;
}

std::optional<std::string> IndexedDbArea::Get(const std::string& key) {
    if (mode_ == Mode::Local) return local_->Get(key);
    auto it = items_.find(key);
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

bool IndexedDbArea::Set(const std::string& key, const std::string& value) {
    return Apply({{key, value}});
}

void IndexedDbArea::Remove(const std::string& key) {
    Apply({{key, std::nullopt}});
}

std::vector<std::string> IndexedDbArea::Keys() {
    if (mode_ == Mode::Local) return local_->Keys();
    std::vector<std::string> keys;
    for (const auto& [k, v] : items_) keys.push_back(k);
    return keys;
}

bool IndexedDbArea::Apply(const std::vector<StorageChange>& changes) {
    if (mode_ == Mode::Local) return local_->Apply(changes);
    if (mode_ != Mode::Database) return false;
    std::string json = "[";
    for (const StorageChange& c : changes) {
        if (json.size() > 1) json += ',';
        json += '[';
        AppendJsonString(json, c.key);
        json += ',';
        if (c.value)
            AppendJsonString(json, *c.value);
        else
            json += "null";
        json += ']';
    }
    json += ']';
    if (!eq_idb_commit(json.c_str())) return false;
    for (const StorageChange& c : changes) {
        if (c.value)
            items_[c.key] = *c.value;
        else
            items_.erase(c.key);
    }
    return true;
}

StorageArea::Failure IndexedDbArea::LateFailure() {
    // A newer tab is heard of on every way of storing; a refused commit only of IndexedDB's (a
    // refused localStorage write is known at once).
    const int failure = mode_ == Mode::Reading ? 0 : eq_idb_failure();
    if (failure == 2) return Failure::Elsewhere;
    return failure == 1 && mode_ == Mode::Database ? Failure::Full : Failure::None;
}

}  // namespace eq::web
