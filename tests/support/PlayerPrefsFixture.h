#pragma once

#include <memory>

#include "engine/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace testsupport {

// An engine test whose key-value store is a fresh file in the test's data folder, with the
// player's social id signed out and the key-value facade's web state dropped before and after.
class PlayerPrefsTest : public EngineTest {
protected:
    PlayerPrefsTest();
    ~PlayerPrefsTest() override;

    // The store under the facade, for looking at raw keys.
    engine::KeyValueStore& store();
};

}  // namespace testsupport
