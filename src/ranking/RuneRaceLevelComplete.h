#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The rune race's staged result of a won level: the main rune, the minor runes by kind, and the
// total growing by each kind's runes as the view's timeline reaches it. `ended` tells the
// level's popup that its buttons may come.
class RuneRaceLevelComplete : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> mainCrownText;
    engine::Handle<engine::Image> mainCrownImage;
    engine::Handle<engine::Text> platinumMinorCrownText, goldMinorCrownText, silverMinorCrownText, woodMinorCrownText;
    engine::Handle<engine::Text> mainScoreText, mainScorePlusText;
    int32_t score = 0;
    std::array<int32_t, 5> scores{};
    std::array<int32_t, 5> amounts{};
    bool ended = false;

    void Awake() override;
    void StartVisuals();
    // The timeline's calls: stage 0 to 3 add the gold, silver, bronze and wood minor runes.
    void AddScore(int32_t stage);
    void AddScoreFinished();

    // The view's look under `parent` at `at`, with its timelines.
    static RuneRaceLevelComplete* Build(engine::GameObject& parent, engine::Vector2 at);

private:
    engine::Routine Visuals();
    engine::Routine Finish();
    engine::RoutineHandle visuals_, finish_;
    std::array<engine::Handle<engine::Image>, 4> minorImages_;
};
