#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/popups/KPopup.h"

// Shows the garden's screenshot and shares it. Parameter: whether the game took the picture by
// itself.
class KPopupScreenshotShare : public KPopup {
public:
    static constexpr int kCutSize = 512;

    static void RegisterTemplate();

    engine::Handle<engine::Button> shareButton;
    engine::Handle<engine::Image> screenshot;
    engine::Handle<engine::Animator> animator;
    bool isAutomatic = false;

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void ClosePopup() { Hide(); }
    void Awake() override;

private:
    void Close();
    void Share();
};
