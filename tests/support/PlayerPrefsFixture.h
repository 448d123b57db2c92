#pragma once

#include "engine/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "support/TempStore.h"

namespace testsupport {

// An engine test on a fresh key-value store, with the player's social id signed out and the
// key-value facade's web state dropped before and after.
class PlayerPrefsTest : public EngineTest {
protected:
    PlayerPrefsTest();
    ~PlayerPrefsTest() override;

    // The store under the facade, for looking at raw keys.
    engine::KeyValueStore& store() { return temp.store(); }

    TempStore temp;
};

}  // namespace testsupport
