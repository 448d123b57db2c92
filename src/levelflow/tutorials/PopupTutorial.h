#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InverseMask.h"
#include "levelflow/tutorials/TutorialHandUI.h"
#include "levelflow/tutorials/TutorialInfoBubbleUI.h"
#include "levelflow/tutorials/TutorialPooledUI.h"
#include "levelflow/tutorials/TutorialPopupData.h"
#include "levelflow/tutorials/TutorialShooterUI.h"
#include "levelflow/tutorials/TutorialWidgets.h"
#include "monthlypass/MonthlyPassTutorial.h"
#include "shell/popups/PopupBase.h"
#include "shell/startup/HomescreenPlayButtonTutorial.h"

// The one popup through which a tutorial step is shown: it darkens the screen around what the
// step highlights and turns a click there into the game's own action.
class PopupTutorial : public PopupBase {
public:
    static void RegisterTemplate();

    // Without parameters nothing happens at all.
    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupTutorial; }
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shot through a marble catcher: closes the popup and fires at the catcher.
    void ButtonAction(engine::Button* catcher);
    // Posts the "read" messages of the step's signals.
    void NotifyMessageRead();

    engine::Handle<TutorialInfoBubbleUI> tutorialInfoBubbleUI;
    engine::Handle<TutorialHandUI> tutorialHandUI;
    engine::Handle<TutorialPooledUI> pooledUI;
    engine::Handle<TutorialShooterUI> tutorialShooterUI;
    engine::Handle<TutorialSecondShooterPlatform> secondShooterPlatform;
    engine::Handle<TutorialHoleUI> tutorialHoleUI;
    engine::Handle<TutorialVizozudStandUI> tutorialVizozudStandUI;
    engine::Handle<TutorialChakraUI> tutorialChakraUI;
    engine::Handle<TutorialBoosterUI> tutorialBoosterUI;
    engine::Handle<TutorialRainbowUI> tutorialRainbowUI;
    engine::Handle<TutorialScoreUI> tutorialScoreUI;
    engine::Handle<TutorialMineUI> tutorialMineUI;
    engine::Handle<TutorialRainbowRushUI> tutorialRainbowRushUI;
    engine::Handle<TutorialChakraChargeUI> tutorialChakraChargeUI;
    engine::Handle<TutorialPlayButtonUI> playButtonUI;
    engine::Handle<MonthlyPass::View::MonthlyPassTutorial> monthlyPassTutorial;
    engine::Handle<HomescreenPlayButtonTutorial> homescreenPlayButtonTutorial;
    // The dark layer with the masks' cut-outs.
    engine::Handle<engine::InverseMask> overlay;

private:
    static engine::Routine MakeTutorial(engine::Handle<PopupTutorial> self);
    static engine::Routine PreventAccidentalTouch(engine::Handle<PopupTutorial> self);
    void ActivatePartsOfTutorial();
    // The single-purpose widgets (PopupTutorialWidgets.cpp): built into the template, their
    // events wired to the popup while it shows, and shown for the step's signals.
    static void BuildWidgets(engine::GameObject& root, PopupTutorial& popup);
    void WireWidgets();
    void UnwireWidgets();
    void ActivateWidgets();
    void Close() override;
    // The overlay's own pause ends when it closes, unless another overlay still holds it.
    void ReleasePause();

    std::optional<TutorialPopupData> _data;
    std::vector<uint64_t> tokens_;
    std::vector<std::function<void()>> unwire_;
    bool closing_ = false;
    bool pausing_ = false;
};
