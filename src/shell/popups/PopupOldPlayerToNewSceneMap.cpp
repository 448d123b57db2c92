/*
 * Builds and runs a full-screen video popup that needs no input from the player. The template
 * gives one texture to both the video player and the raw image, so what the player draws is what
 * the image shows, and stores handles to the parts the running popup needs. Showing it fits the
 * image to the screen and starts a routine that fades out a black cover, waits for the clip to be
 * ready, waits out its length and closes.
 */
#include "shell/popups/PopupOldPlayerToNewSceneMap.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using namespace engine;

void PopupOldPlayerToNewSceneMap::RegisterTemplate() {
    Templates::Register("PopupOldPlayerToNewSceneMap", [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupOldPlayerToNewSceneMap>(root);
        DefaultControls::CreatePanel(&root, "Background", Color::Black());
        // The previewer keeps the video's own units (1080 x 1920); this holder shows them on
        // the popup canvas's 540 x 960.
        GameObject* holder = GameObject::Create("VideoHolder", &root);
        holder->AddComponent<RectTransform>();
        holder->transform().SetLocalScale({0.5f, 0.5f, 1});
        GameObject* video = GameObject::Create("VideoPreviewer", holder);
        auto* rt = video->AddComponent<RectTransform>();
        rt->SetSizeDelta({kBaseWidth, kBaseHeight});
        // The picture the player draws into and the previewer shows, as made for the clip.
        auto picture = Texture2D::Create(216, 384, "ReturningPlayerPicture");
        auto* previewer = video->AddComponent<RawImage>();
        previewer->SetRaycastTarget(false);
        previewer->SetTexture(picture);
        auto* player = video->AddComponent<VideoPlayer>();
        player->SetTargetTexture(picture);
        player->SetClipPath("Video/returning_player");
        popup->videoPreviewer = previewer->handle<RawImage>();
        popup->videoPlayer = player->handle<VideoPlayer>();

        // The band spans the full width at the bottom: with its pivot on its lower edge, height
        // 100 and offset 100, it covers the units from 100 to 200.
        GameObject* band = DefaultControls::CreateImage(&root, "CaptionBand", {0, 100}, Color{0, 0, 0, 0.55f});
        auto* bandRt = band->GetComponent<RectTransform>();
        bandRt->SetAnchors({0, 0}, {1, 0});
        bandRt->SetPivot({0.5f, 0});
        bandRt->SetSizeDelta({0, 100});
        bandRt->SetAnchoredPosition({0, 100});
        band->GetComponent<Graphic>()->SetRaycastTarget(false);
        GameObject* caption =
            DefaultControls::CreateText(band, "Caption", KLocalization::Get("returning_player_video_text"), 26);
        auto* captionRt = caption->GetComponent<RectTransform>();
        captionRt->Stretch();
        // On a stretched rect a size of -40 is a margin, leaving 20 units free at each side of the
        // caption.
        captionRt->SetSizeDelta({-40, 0});
        if (auto* text = caption->GetComponent<Text>()) {
            text->SetAlignment(TextAnchor::MiddleCenter);
            text->SetRaycastTarget(false);
        }
        GameObject* close = PopupText::CloseButton(root);
        auto* closeRt = close->GetComponent<RectTransform>();
        closeRt->SetAnchors({1, 1}, {1, 1});
        // The pivot moves to the button's own corner, so the offset of 16 is the gap between that
        // corner and the screen's.
        closeRt->SetPivot({1, 1});
        closeRt->SetAnchoredPosition({-16, -16});
        popup->closeButton = close->GetComponent<Button>()->handle<Button>();

        // Created after the other parts so that it covers them. It takes no clicks, so the close
        // button can be used while the picture is still dark.
        GameObject* black = DefaultControls::CreatePanel(&root, "BlackOver", Color::Black());
        black->GetComponent<Graphic>()->SetRaycastTarget(false);
        auto* group = black->AddComponent<CanvasGroup>();
        group->SetAlpha(1);
        group->SetBlocksRaycasts(false);
        popup->blackOver = group->handle<CanvasGroup>();
    });
}

void PopupOldPlayerToNewSceneMap::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    StartCoroutine(AutoClose());
    FitVideoToScreen();
}

// The distance from 1.78 is divided by 0.45 and capped at 1. For 2.0 that is 0.22 / 0.45 = 0.489,
// giving a scale of about 1.17; from 2.23 upwards the result stays at 1.35.
float PopupOldPlayerToNewSceneMap::FitScale(float aspect) {
    if (aspect >= 1.77f && aspect <= 1.79f) return 1;
    return 1 + 0.35f * std::min(std::abs(1.78f - aspect) / 0.45f, 1.f);
}

void PopupOldPlayerToNewSceneMap::FitVideoToScreen() {
    RawImage* previewer = videoPreviewer.get();
    if (!previewer) return;
    const float aspect = DeviceInfo::GetAspectRatio();
    if (aspect >= 1.77f && aspect <= 1.79f) return;
    const float s = FitScale(aspect);
    // Scaled from the base size, not the current one, so showing the popup again does not enlarge
    // the picture twice. At 1.35 it becomes 1458 x 2592, before the holder halves it.
    previewer->rectTransform()->SetSizeDelta({kBaseWidth * s, kBaseHeight * s});
}

Routine PopupOldPlayerToNewSceneMap::AutoClose() {
    if (CanvasGroup* cover = blackOver.get()) {
        while (cover->alpha() > 0) {
            // Alpha falls by the seconds elapsed, so a full cover takes about one second at any
            // frame rate.
            cover->SetAlpha(cover->alpha() - Time::deltaTime());
            co_await NextFrame();
        }
    }
    // The wait is counted from the end of the fade, so a clip that never gets ready closes the
    // popup after about six seconds in all.
    float remaining = kReadyWait;
    // A player that no longer exists counts as not ready, which leads to the closing branch below
    // instead of a null access.
    auto prepared = [this] {
        VideoPlayer* player = videoPlayer.get();
        return player && player->isPrepared();
    };
    while (!prepared() && remaining > 0) {
        co_await NextFrame();
        remaining -= Time::deltaTime();
    }
    if (!prepared()) {
        Close();
        co_return;
    }
    // The length is read here because the clip is now known to be prepared.
    co_await WaitForSeconds(static_cast<float>(videoPlayer.get()->length()));
    Close();
}
