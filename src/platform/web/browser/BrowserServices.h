// The browser's services for the web build: the page's localStorage as a StorageArea (the
// analytics log's, and the profile's where a browser has no IndexedDB), and the store address
// opened in a new tab.
#pragma once

#include <string>

#include "platform/UrlOpener.h"
#include "platform/web/WebStore.h"

namespace eq::web {

// window.localStorage. Every call catches what the browser throws (a refused storage, a full
// quota) and answers as StorageArea says.
class LocalStorageArea final : public StorageArea {
public:
    bool Usable() override;
    bool Writable() override;
    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    std::vector<std::string> Keys() override;
};

// Opens an address in a new tab (no opener, no referrer), after the same check as the
// desktop's opener (no control characters) and only for http and https: a browser shows a
// market address as a blank tab.
class BrowserUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override;
};

// An address relative to the page (the game's page set at build time may be "./") made whole
// against the page's own address; empty when it is not an http or https address then.
std::string AddressOnPage(const std::string& address);

}  // namespace eq::web
