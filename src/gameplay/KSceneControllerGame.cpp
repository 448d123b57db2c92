#include "gameplay/KSceneControllerGame.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "gameplay/HUDLayout.h"
#include "shell/popups/KSingletonePopupController.h"

KSceneControllerGame::CameraFit KSceneControllerGame::FitFor(int width, int height) {
    CameraFit fit;
    const HUDLayout layout = HUDLayout::For(width, height);
    // Portrait screens turn the board so its long side runs down the screen.
    fit.rotation = layout.landscape ? 0.f : 90.f;
    const float across = layout.landscape ? kBoardWidth : kBoardHeight;
    const float down = layout.landscape ? kBoardHeight : kBoardWidth;
    const engine::Rect area = layout.BoardArea();
    fit.pixelsPerUnit = std::max(1e-3f, std::min(area.width / across, area.height / down));
    fit.orthographicHalfHeight = layout.screen.y / (2 * fit.pixelsPerUnit);
    // The board's centre goes to the area's centre: the camera stands off by that many pixels,
    // turned back into the board's frame.
    const engine::Vector2 d = (area.center() - layout.screen * 0.5f) * (1.f / fit.pixelsPerUnit);
    fit.position = layout.landscape ? engine::Vector2{-d.x, -d.y} : engine::Vector2{d.y, -d.x};
    return fit;
}

engine::Vector2 KSceneControllerGame::WorldToScreen(const CameraFit& fit, int width, int height,
                                                    engine::Vector2 world) {
    const engine::Vector2 v = (world - fit.position) * fit.pixelsPerUnit;
    // The view turned by the camera's rotation: a quarter turn shows world +y to the screen's right.
    const engine::Vector2 turned = fit.rotation != 0 ? engine::Vector2{v.y, -v.x} : v;
    return turned + engine::Vector2{static_cast<float>(width), static_cast<float>(height)} * 0.5f;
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
    engine::Transform& place = camera->transform().parent() ? *camera->transform().parent() : camera->transform();
    const engine::Vector3 at = place.position();
    place.SetPosition({fit.position.x, fit.position.y, at.z});
    if (auto* popups = KSingletonePopupController::Instance())
        if (auto* root = popups->rootEl.get()) root->transform().SetLocalRotation(0);
}
