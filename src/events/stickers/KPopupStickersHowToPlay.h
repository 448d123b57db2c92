#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "shell/popups/KPopup.h"

class StickerEvent;

// How the sticker event works, with the group being collected: the stickers held shown, the
// others still hidden.
class KPopupStickersHowToPlay : public KPopup {
public:
    engine::Handle<engine::Animator> animator;
    std::vector<engine::Handle<engine::Image>> visibleStickers;
    engine::Handle<engine::Image> card;
    const StickerEvent* stickers = nullptr;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;

    static void RegisterTemplate();
};
