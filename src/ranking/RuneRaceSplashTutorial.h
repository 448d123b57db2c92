#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class PopupRuneRaceInitial;
class PopupRuneRaceTutorial;

// Where a rune race tutorial page puts its close button and how far it scales its content, so
// that the page fits tall phones, ordinary ones and tablets alike.
struct RuneRaceTutorialPlacement {
    // None: the button stays where the template put it.
    std::optional<engine::Vector3> closeButton;
    float scale = 1;
};

// Shared by the two pages: applies a placement and follows the screen's aspect as it changes.
class RuneRaceTutorialPage : public engine::Component {
public:
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::GameObject> scaler;

    virtual void RotationChanged(float aspect) = 0;
    void Update() override;

protected:
    // The screen's aspect differs from the one laid out for.
    virtual void AspectChanged(float aspect) { RotationChanged(aspect); }
    void Apply(const RuneRaceTutorialPlacement& placement);
    std::optional<float> appliedAspect_;
};

// The splash's page: the league the player races in, then the tutorial part.
class RuneRaceSplashTutorial : public RuneRaceTutorialPage {
public:
    static constexpr const char* TutorialAnimation = "RuneRaceSplashTutorialTutorial";

    engine::Handle<engine::Image> rankImage;
    engine::Handle<PopupRuneRaceInitial> root;
    engine::Handle<engine::Animator> animator;

    void Init(PopupRuneRaceInitial& popup);
    void GoToTutorialPart();
    void RotationChanged(float aspect) override;

    static RuneRaceTutorialPlacement PlacementFor(float aspect);
};

// The how-to-play popup's page.
class RuneRaceLeaderboardTutorial : public RuneRaceTutorialPage {
public:
    engine::Handle<PopupRuneRaceTutorial> root;
    bool isLandscape = false;

    void Init(PopupRuneRaceTutorial& popup, bool landscape);
    void RotationChanged(float aspect) override;

    static RuneRaceTutorialPlacement PlacementFor(float aspect, bool landscape);
    // Wider than tall.
    static bool IsLandscape(float aspect) { return aspect > 1; }

protected:
    void AspectChanged(float aspect) override;
};
