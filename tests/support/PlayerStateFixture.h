#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/KSaveLoad.h"
#include "support/ChapterDataFixture.h"
#include "support/EngineFixture.h"
#include "support/PlayerPrefsFixture.h"
#include "support/ManualTimeProvider.h"

namespace testsupport {

// Every save point the player state reaches while alive, in order.
class SaveRecorder {
public:
    struct Save {
        std::string description;
        KSaveLoad::Parts parts;
    };
    SaveRecorder();
    ~SaveRecorder();
    SaveRecorder(const SaveRecorder&) = delete;
    SaveRecorder& operator=(const SaveRecorder&) = delete;

    const std::vector<Save>& saves() const { return saves_; }
    // The last save; fails the test when there was none.
    const Save& last() const;
    void clear() { saves_.clear(); }

private:
    std::vector<Save> saves_;
    uint64_t token_ = 0;
};

// A fresh player state on a manual clock and a fresh key-value store, with a game of `levelCount`
// levels and the save points recorded. The player state is reset on the way in and out.
class PlayerStateTest : public PlayerPrefsTest {
protected:
    explicit PlayerStateTest(int32_t levelCount = 450);
    ~PlayerStateTest() override;

    // Completed levels 1 to `count`.
    static void CompleteLevels(int32_t count);
    ManualTimeProvider& clock() { return *installed.clock; }

    InstalledClock installed;
    ChapterDataFixture chapters;
    SaveRecorder saves;
};

}  // namespace testsupport
