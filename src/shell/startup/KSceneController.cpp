/*
 * Allows rotation to portrait and both landscapes, and answers which of the two states holds.
 * GetState first follows a changed device orientation, then lets a change in the screen's shape
 * overrule it, and keeps the result until LateUpdate clears stateIsUpdated.
 */
#include "shell/startup/KSceneController.h"

#include "shell/startup/KSceneLoading.h"

using engine::DeviceOrientation;
using engine::Screen;

void KSceneController::OnAwake() {
    Screen::autorotateToPortrait = true;
    Screen::autorotateToLandscapeLeft = true;
    Screen::autorotateToLandscapeRight = true;
    Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
}

KSceneController::ScreenOrientationState KSceneController::GetState() {
    if (stateIsUpdated) return state;
    const DeviceOrientation device = Screen::deviceOrientation();
    if (device != currentOrientation) {
        currentOrientation = device;
        if (device == DeviceOrientation::Portrait || device == DeviceOrientation::PortraitUpsideDown)
            state = ScreenOrientationState::PORTRAIT;
        else if (device == DeviceOrientation::LandscapeLeft || device == DeviceOrientation::LandscapeRight)
            state = ScreenOrientationState::LANDSCAPE;
    }
    // The casts matter: as integers, 540 / 960 would be 0. The stored size starts as 1 by 1, a
    // ratio that passes both tests below, so the first call takes its state from a screen that is
    // not square: 540 by 960 gives 1.78 and PORTRAIT.
    const float cached = static_cast<float>(currHeight) / static_cast<float>(currWidth);
    const float screen = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
    if (cached <= 1.0f && screen > 1.0f) {
        currWidth = Screen::width();
        currHeight = Screen::height();
        state = ScreenOrientationState::PORTRAIT;
    }
    const float stored = static_cast<float>(currHeight) / static_cast<float>(currWidth);
    if (stored >= 1.0f && screen < 1.0f) {
        currWidth = Screen::width();
        currHeight = Screen::height();
        state = ScreenOrientationState::LANDSCAPE;
    }
    stateIsUpdated = true;
    return state;
}

std::string KSceneController::GetCurrentLoadedScene() const {
    return KSceneLoading::GetActiveScene();
}

void KSceneController::ResetForTests() {
    state = ScreenOrientationState::LANDSCAPE;
    stateIsUpdated = false;
}
