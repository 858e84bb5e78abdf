#include "platform/web/browser/BrowserServices.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/Log.h"

namespace eq::web {

namespace {

bool IsWeb(std::string_view url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// Returns a malloc'd UTF-8 string, or null when absent or refused.
EM_JS(char*, eq_storage_get, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        // The byte length leaves out the terminator, hence the extra one: "é" is 2 bytes and takes
        // 3. An empty value still gets a block, which keeps it apart from an absent key.
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, eq_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, eq_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

// Whether the page may read its storage at all.
EM_JS(int, eq_storage_usable, (), {
    try {
        window.localStorage.getItem("equipoise-probe");
        return 1;
    } catch (e) {
        return 0;
    }
});

// Whether a probe item can be written and removed again (not in a full storage).
EM_JS(int, eq_storage_writable, (), {
    try {
        var s = window.localStorage;
        s.setItem("equipoise-probe", "1");
        s.removeItem("equipoise-probe");
        return 1;
    } catch (e) {
        return 0;
    }
});

// Every key, each followed by a NUL, in one malloc'd block ending with an empty key.
EM_JS(char*, eq_storage_keys, (), {
    var text = "";
    try {
        var s = window.localStorage;
        for (var i = 0; i < s.length; ++i) text += s.key(i) + String.fromCharCode(0);
    } catch (e) {
    }
    var n = lengthBytesUTF8(text) + 2;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    HEAPU8[p + n - 1] = 0;
    return p;
});

// A malloc'd UTF-8 string: the address made whole against the page's, or empty.
EM_JS(char*, eq_resolve_address, (const char* address), {
    var whole = "";
    try {
        whole = new URL(UTF8ToString(address), document.baseURI).href;
    } catch (e) {
    }
    var n = lengthBytesUTF8(whole) + 1;
    var p = _malloc(n);
    stringToUTF8(whole, p, n);
    return p;
});

EM_JS(int, eq_open_tab, (const char* url), {
    try {
        // With noopener, window.open returns null even on success, so the answer rests on whether
        // the call threw.
        var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});


}  // namespace

bool LocalStorageArea::Usable() {
    return eq_storage_usable() != 0;
}

bool LocalStorageArea::Writable() {
    return eq_storage_writable() != 0;
}

std::optional<std::string> LocalStorageArea::Get(const std::string& key) {
    char* p = eq_storage_get(key.c_str());
    if (!p) return std::nullopt;
    std::string value(p);
    std::free(p);
    return value;
}

bool LocalStorageArea::Set(const std::string& key, const std::string& value) {
    return eq_storage_set(key.c_str(), value.c_str()) != 0;
}

void LocalStorageArea::Remove(const std::string& key) {
    eq_storage_remove(key.c_str());
}

std::vector<std::string> LocalStorageArea::Keys() {
    std::vector<std::string> keys;
    // Keys "a" and "bc" arrive as a, NUL, b, c, NUL, NUL: the loop moves 2 bytes, then 3, and
    // stops at the last NUL. With no keys the block starts with NUL.
    char* block = eq_storage_keys();
    // Keys are separated by NULs (which a key cannot hold in UTF-8 here).
    for (const char* k = block; *k;) {
        std::string key(k);
        k += key.size() + 1;
        keys.push_back(std::move(key));
    }
    std::free(block);
    return keys;
}

bool BrowserUrlOpener::Open(std::string_view url) {
    if (!IsAcceptable(url) || !IsWeb(url)) {
        Log::Warning("refused to open an address that is not http or https");
        return false;
    }
    if (!eq_open_tab(std::string(url).c_str())) {
        Log::Warning("the browser would not open a new tab");
        return false;
    }
    return true;
}

std::string AddressOnPage(const std::string& address) {
    char* p = eq_resolve_address(address.c_str());
    std::string whole(p);
    std::free(p);
    return UrlOpener::IsAcceptable(whole) && IsWeb(whole) ? whole : std::string();
}

}  // namespace eq::web
