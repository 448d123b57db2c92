#include "gameplay/KSceneControllerGame.h"

#include "engine/Screen.h"
#include "foundation/DeviceInfo.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

constexpr float kBoardHalfShort = 3.84f;  // half of 7.68
constexpr float kWideAspect = 1.78f;      // the board's own shape, 13.66 / 7.68 rounded

}  // namespace

KSceneControllerGame::CameraFit KSceneControllerGame::FitFor(int width, int height) {
    const float a = DeviceInfo::AspectRatioOf(width, height);
    if (a <= 0) return {kWideAspect * kBoardHalfShort, 90.f};
    // Whole screen heights per width: 0 on a landscape screen, where the portrait rule would
    // divide by zero. There the board is not turned and fits the screen the same way round.
    const int q = width > 0 ? height / width : 0;
    if (q <= 0) {
        const float halfHeight = a >= kWideAspect ? kBoardHalfShort : kWideAspect * kBoardHalfShort / a;
        return {halfHeight, 0.f};
    }
    // Portrait: a tall screen fits the board's 7.68 to its width, a wider one its 13.66 to its height.
    const float halfHeight =
        a >= kWideAspect ? a * kBoardHalfShort : kWideAspect * kBoardHalfShort / static_cast<float>(q);
    return {halfHeight, 90.f};
}

void KSceneControllerGame::Start() {
    SetUpCamera();
}

void KSceneControllerGame::SetUpCamera() {
    engine::Camera* camera = mainCamera.get();
    if (!camera) return;
    const CameraFit fit = FitFor(engine::Screen::width(), engine::Screen::height());
    camera->transform().SetLocalRotation(fit.rotation);
    camera->SetOrthographicSize(fit.orthographicHalfHeight);
    if (auto* popups = KSingletonePopupController::Instance())
        if (auto* root = popups->rootEl.get()) root->transform().SetLocalRotation(0);
}
