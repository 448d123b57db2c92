#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/Notifier.h"
#include "gameplay/LevelData.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PlayerStateFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace testsupport {

// The level start popup's real template, with its shipped timelines and pictures, on a popup
// manager that survives scene loads; placeholders for the popups it leads to, the home scene
// registered, full lives and the level and scene statics fresh. The test fills `levels` and
// hands them over with UseLevels().
class LevelStartPopupTest : public PlayerStateTest {
protected:
    using Popups = KSingletonePopupController;
    using PopupType = Popups::PopupType;

    explicit LevelStartPopupTest(int32_t levelCount);
    ~LevelStartPopupTest() override;

    void UseLevels();
    void EnterScene(const std::string& name);
    KPopupLevelPlay* TopLevelPopup() const;
    KPopupLevelPlay* Open(Extensions::Parameters params);
    static std::string State(KPopupLevelPlay& popup);

    ScopedAssetsFolder shipped{MARBLE_ASSETS_DIR};
    std::map<int32_t, LevelData> levels;
    Popups* popups = nullptr;
    // The level of each pre-level load message.
    std::vector<int32_t> announced;
    CustomEventSystem::Subscription loads;
};

}  // namespace testsupport
