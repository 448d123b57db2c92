#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "shell/popups/PopupBase.h"

// A full-screen video for a returning player whose game has moved to the new home screen. It
// opens from black, plays its clip and closes itself at the clip's end, or after 5 seconds when
// the clip never gets ready, so the player is never held up.
class PopupOldPlayerToNewSceneMap : public PopupBase {
public:
    // The previewer's size before it is fitted to the screen.
    static constexpr float kBaseWidth = 1080;
    static constexpr float kBaseHeight = 1920;
    static constexpr float kReadyWait = 5;

    static void RegisterTemplate();

    engine::Handle<engine::VideoPlayer> videoPlayer;
    engine::Handle<engine::CanvasGroup> blackOver;
    engine::Handle<engine::RawImage> videoPreviewer;

    PopupType popupType() const override { return PopupType::PopupOldPlayerToNewSceneMap; }
    void OnShow(const Parameters& params) override;
    // Neither opens nor closes with an animation or a sound.
    void Open() override {}
    void Close() override { Hide(); }

    // The previewer's scale for a screen of aspect `a` (long side over short side): 1 within
    // 0.01 of 16:9, else growing with the distance from it up to 1.35.
    static float FitScale(float aspect);

private:
    void FitVideoToScreen();
    engine::Routine AutoClose();
};
