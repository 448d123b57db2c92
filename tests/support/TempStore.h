#pragma once

#include <memory>

#include "engine/KeyValueStore.h"
#include "engine/Prefs.h"
#include "support/EngineFixture.h"

namespace testsupport {

// A key-value store on its own temporary folder, installed as the shared store behind
// engine::Prefs while the object lives.
class TempStore {
public:
    TempStore() {
        auto store = std::make_unique<engine::KeyValueStore>(folder.str());
        store_ = store.get();
        engine::Prefs::UseStore(std::move(store));
    }
    ~TempStore() { engine::Prefs::Close(); }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    engine::KeyValueStore& store() { return *store_; }
    // A second, independent view of the same file: what a later run would read.
    std::unique_ptr<engine::KeyValueStore> Reopen() const {
        return std::make_unique<engine::KeyValueStore>(folder.str());
    }

    TempDir folder;

private:
    engine::KeyValueStore* store_ = nullptr;
};

}  // namespace testsupport
