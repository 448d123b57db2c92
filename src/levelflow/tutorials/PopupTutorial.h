#pragma once

#include <cstdint>
#include <optional>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "levelflow/tutorials/TutorialHandUI.h"
#include "levelflow/tutorials/TutorialPopupData.h"
#include "shell/popups/PopupBase.h"
#include "shell/startup/HomescreenPlayButtonTutorial.h"

// The one popup through which a tutorial step is shown: it darkens the screen around what the
// step highlights and turns a click there into the game's own action. For now the steps of the
// home screen: the pointing hand and the play button.
class PopupTutorial : public PopupBase {
public:
    static void RegisterTemplate();

    // Without parameters nothing happens at all.
    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupTutorial; }
    void OnDisable() override;
    void OnDestroy() override;

    engine::Handle<TutorialHandUI> tutorialHandUI;
    engine::Handle<HomescreenPlayButtonTutorial> homescreenPlayButtonTutorial;

private:
    static engine::Routine MakeTutorial(engine::Handle<PopupTutorial> self);
    static engine::Routine PreventAccidentalTouch(engine::Handle<PopupTutorial> self);
    void ActivatePartsOfTutorial();
    // The overlay's own pause ends when it closes, unless another overlay still holds it.
    void ReleasePause();

    std::optional<TutorialPopupData> _data;
    uint64_t playButtonClickedToken_ = 0;
    bool pausing_ = false;
};
