#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "levelflow/tutorials/TutorialRecords.h"

class KBall;
class KLevelPath;

// The marbles a tutorial step highlights: a mask over each, and a catcher over those that may be
// shot at. Masks and catchers are pooled for the popup's lifetime.
class TutorialPooledUI : public engine::Component {
public:
    // Names of the templates of one mask and one catcher (a catcher holds a Button).
    std::string ballMask = "TutorialBallMask";
    engine::Handle<engine::GameObject> maskContainer;
    std::string actionButton = "TutorialActionButton";
    engine::Handle<engine::GameObject> buttonContainer;
    // The catcher that was clicked.
    engine::UIEvent<engine::Button*> ButtonClicked;

    void SetData(const BallsWithButtonsTutorialData& withButtons, const BallsWithoutButtonsTutorialData& withoutButtons,
                 bool changeColor, bool addFrozenBall, bool addFireflyBall, bool addGummyBall);
    void UpdateUI(const std::vector<engine::Handle<KLevelPath>>& paths);
    void Reset();
    void ButtonClick(engine::Button* button) { ButtonClicked.Invoke(button); }

    // Puts a UI object over a point of the level: at the point's place on the screen, at depth z.
    static void PlaceOver(engine::GameObject& object, engine::Vector3 world, float z);
    // The marbles of the last chain of a path, first to last.
    static std::vector<KBall*> LastChainBalls(const KLevelPath* path);

    const std::vector<engine::Handle<engine::GameObject>>& maskPool() const { return _maskPool; }
    const std::vector<engine::Handle<engine::Button>>& buttonPool() const { return _buttonPool; }
    // The marble that gets the frozen, gummy or firefly treatment, once laid out.
    KBall* specialBall() const { return _specialBall; }

private:
    engine::GameObject* GetMask();
    engine::Button* GetButton();
    void ResetMaskPool();
    void ResetButtonPool();
    // The widget's place seen in the level, where the snowball and the gum start.
    engine::Vector3 LevelPointOfWidget() const;

    BallsWithButtonsTutorialData _ballsWithButtons;
    BallsWithoutButtonsTutorialData _ballsWithoutButtonsTutorialDataIndexes;
    bool _changeColor = false, _addFrozenBall = false, _addFireflyBall = false, _addGummyBall = false;
    std::vector<engine::Handle<engine::GameObject>> _maskPool;
    std::vector<engine::Handle<engine::Button>> _buttonPool;
    engine::Vector3 _position{};
    KBall* _specialBall = nullptr;
    // Replays the colour change of the masked marbles.
    engine::RoutineHandle _changeColorAnimator;
};
