/*
 * Runs the level's progress bar through a state object that Start picks once from the type of the
 * current level. Update and OnDisable merely forward to that state and do nothing when there is
 * none. BindParts finds the bar's pieces by their paths under its object, so those names must
 * match the hierarchy.
 */
#include "gameplay/LevelProgressBar.h"

#include "engine/GameObject.h"
#include "gameplay/HUDParts.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelProgressBarDestroyAllState.h"
#include "gameplay/LevelProgressBarDragonflyState.h"
#include "gameplay/LevelProgressBarTestState.h"
#include "gameplay/LevelProgressBarTimeState.h"
#include "gameplay/LevelProgressBarVizozudState.h"

SerializableAnimationCurve LevelProgressBar::Linear() {
    // Two keys with slope 1 on both sides make a straight line from (0, 0) to (1, 1), so 0.25 maps
    // to 0.25.
    return SerializableAnimationCurve({SerializableKeyframe(0, 0, 1, 1), SerializableKeyframe(1, 1, 1, 1)});
}

void LevelProgressBar::BindParts() {
    engine::GameObject& root = gameObject();
    bar = HUDParts::Find<engine::Image>(root, "Fill");
    barLine = HUDParts::Find<engine::RectTransform>(root, "Fill/Line");
    whitePulseImage = HUDParts::Find<engine::Image>(root, "Glow");
    iconImage = HUDParts::Find<engine::Image>(root, "Icon");
    textField = HUDParts::Find<engine::Text>(root, "Text");
    // The order fixes each system's index in `particles`: "EdgeDust" is 0 and "EndBurst" is 6.
    const char* names[7] = {"EdgeDust",  "FillStream", "Sprinkle1", "Sprinkle2",
                            "Sprinkle3", "Sprinkle4",  "EndBurst"};
    for (size_t i = 0; i < particles.size(); ++i)
        particles[i] = HUDParts::Find<engine::ParticleSystem>(root, std::string("Fill/Line/") + names[i]);
    if (auto* anim = root.GetComponent<engine::Animator>()) animator = anim->handle<engine::Animator>();
}

float LevelProgressBar::BarHeight() const {
    // 200 stands in while no fill image is bound.
    return bar ? bar->gameObject().GetComponent<engine::RectTransform>()->rect().height : 200.0f;
}

void LevelProgressBar::Start() {
    if (debugMode) {
        state = std::make_unique<LevelProgressBarTestState>(*this, 0);
    } else {
        LevelData row;
        // A level missing from the metadata counts as NONE and ends in the default branch, without
        // a state.
        const LevelType type =
            KMetaData::TryGetLevel(KMetaData::CurrentLevel(), row) ? row.levelType : LevelType::NONE;
        switch (type) {
            case LevelType::DESTROY_ALL:
                state = std::make_unique<LevelProgressBarDestroyAllState>(*this, 0);
                break;
            case LevelType::TIMED:
                state = std::make_unique<LevelProgressBarTimeState>(*this, 2);
                break;
            case LevelType::DRAGONFLY:
                state = std::make_unique<LevelProgressBarDragonflyState>(*this, 1);
                break;
            case LevelType::VIZOZUD:
                state = std::make_unique<LevelProgressBarVizozudState>(*this, 3);
                break;
            default:
                break;  // no such levels ship; the bar stays empty
        }
    }
    if (state) state->SStart();
}

void LevelProgressBar::Update() {
    if (state) state->SUpdate();
}

void LevelProgressBar::OnDisable() {
    // The state is also null if Start has not run yet.
    if (state) state->SOnDisable();
}
