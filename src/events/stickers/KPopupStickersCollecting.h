#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

class StickerEvent;

// The stickers of the group being collected, and how many are still missing. Shown animated (the
// first parameter true) when a sticker has just been added: the newest one appears last.
class KPopupStickersCollecting : public PopupBase {
public:
    std::vector<engine::Handle<engine::Image>> OfferStickersHidden, OfferStickers, masks, cards;
    engine::Handle<engine::GameObject> fxParticles;
    engine::Handle<engine::Text> infoText;
    engine::Handle<engine::Button> okButton;
    const StickerEvent* eventStickers = nullptr;
    int32_t stickersCollectedTotal = 0;

    PopupType popupType() const override { return PopupType::PopupStickersCollecting; }
    void OnShow(const Parameters& params) override;
    void Open() override;
    void Close() override;

    static void RegisterTemplate();

private:
    engine::Routine ShowStickers(bool animated);
};
