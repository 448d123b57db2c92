#pragma once

#include <memory>
#include <string>

#include "engine/render/PresentationBackend.h"
#include "engine/ui/UIDriver.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KSceneMap.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PlayerStateFixture.h"

namespace testsupport {

// "SceneMap" on the shipped game's 80 levels, level tables and map art, with the popup manager,
// the placeholder popup and a UI driver. `offscreen` draws the frames so they can be saved.
class MapSceneTestBase : public PlayerStateTest {
protected:
    using Popups = KSingletonePopupController;
    using PopupType = Popups::PopupType;

    explicit MapSceneTestBase(bool offscreen = false);
    ~MapSceneTestBase() override;

    // Loads the map and lets its creation and the scene-loaded report run.
    void Arrive(int frames = 3);
    KMapButton* Pin(int32_t level) const;
    // The path of a pin's template object from the canvas, for the UI driver.
    std::string PinPath(int32_t level) const;
    PopupType Top() const;
    Popups::Parameters TopParameters() const;
    // Deletes a shipped file from this test's copy of the assets.
    void RemoveAsset(const std::string& relative);

    Popups* popups = nullptr;
    KSceneMap* map = nullptr;
    engine::PresentationBackend* backend = nullptr;
    std::unique_ptr<engine::UIDriver> driver;
};

}  // namespace testsupport
