#pragma once

#include <string>

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "events/skins/PopupMakeoverBase.h"

// Every skin of the catalogue in a list: an owned one is put on, another is shown with what the
// player owns of it, or in full while the preview button is on.
class PopupMakeoverSelection : public PopupMakeoverBase {
public:
    engine::Handle<engine::Button> makeoverButton;
    engine::Handle<engine::Text> makeoverButtonText;
    engine::Handle<engine::GameObject> portraitContent;
    engine::Handle<engine::GameObject> portraitPanel;
    bool isPreviewApplied = false;

    PopupType popupType() const override { return PopupType::PopupMakeoverSelection; }
    void OnShow(const Parameters& params) override;
    void InitUI() override;

    void SelectSkin(const std::string& skinID, bool playAnimation, bool applySkin);
    static void SwapContent(engine::GameObject& from, engine::GameObject& to);

    struct StandLayout {
        engine::Vector2 position;
        float scale;
    };
    static StandLayout StandLayoutFor(float roundedAspect);

private:
    void FillList();
    engine::Routine ScrollToStart();
};
