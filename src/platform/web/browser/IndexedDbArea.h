// IndexedDbArea — the profile's storage area in the page: the items the page's store
// (web/page/store.js, Module.eqStore) read from IndexedDB while the game's files downloaded, and
// each batch handed to it as one transaction. Until the read is in, Ready() answers false; a
// browser without a usable IndexedDB leaves the profile in localStorage, where this area then
// reads and writes.
//
// What the page's store learns later, a commit refused by a full storage or the profile taken
// over by a newer tab, comes back as LateFailure().
#pragma once

#include <map>
#include <memory>

#include "platform/web/WebStore.h"
#include "platform/web/browser/BrowserServices.h"

namespace eq::web {

class IndexedDbArea final : public StorageArea {
public:
    bool Ready() override;
    bool Usable() override;
    bool Writable() override;
    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    std::vector<std::string> Keys() override;
    bool Apply(const std::vector<StorageChange>& changes) override;
    Failure LateFailure() override;

private:
    enum class Mode { Reading, Database, Local };
    Mode mode_ = Mode::Reading;
    std::map<std::string, std::string> items_;  // as stored, kept with every batch handed on
    std::unique_ptr<LocalStorageArea> local_;
};

}  // namespace eq::web
