#pragma once

#include <string>
#include <vector>

#include "liveops/LiveOpsService.h"
#include "support/MapSceneFixture.h"

namespace testsupport {

// The map scene with a live-ops service, the shipped skins, and every feature the entry checks
// read reset.
// SeenInOrder closes the popups one at a time, as a player would, and names each one met.
class MapEntryTestBase : public MapSceneTestBase {
protected:
    explicit MapEntryTestBase(bool offscreen = false);
    ~MapEntryTestBase() override;

    // The top popup's type, with the level for a level start or a map chest popup ("PopupLevelPlay:5").
    static std::string Describe(const KSingletonePopupController::PopupStackElement& element);
    // Bottom first.
    std::vector<std::string> Stack() const;
    // Closes the top popup and lets three frames run.
    void CloseTop();
    // Closes popups one by one until none is left; the names in the order they were met.
    std::vector<std::string> SeenInOrder();

    // Copies a shipped asset into this test's assets.
    static void CopyShipped(const std::string& relative);

    LiveOpsService* liveOps = nullptr;
};

}  // namespace testsupport
