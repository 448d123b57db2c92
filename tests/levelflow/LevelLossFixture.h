#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "foundation/Notifier.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "support/PopupFixture.h"

namespace testsupport {

// A running level that can be lost: level kLevel (destroy-all, every level before it won, three
// lives) on the popup manager, with the level failed popup's real template and placeholders for
// the popups it leads to. Every level failed message is kept.
class LevelLossTest : public PopupTest {
protected:
    static constexpr int32_t kLevel = 12;
    static constexpr double kStep = 0.05;

    LevelLossTest();
    ~LevelLossTest() override;

    // The current level becomes `level`, the only one in the level table.
    void UseLevel(int32_t level, LevelType type);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5), kStep); }

    KMain* main = nullptr;
    std::map<int32_t, LevelData> table;
    // Score and stars of each level failed message.
    std::vector<std::pair<int32_t, int32_t>> failedMessages;
    CustomEventSystem::Subscription failed;
};

}  // namespace testsupport
