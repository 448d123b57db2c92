#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// What giving up a rune race level costs: the main rune falling to the next lower one, or, on a
// level that already pays the least, the minor runes found in this attempt.
class RuneRaceExitRewindView : public engine::Component {
public:
    engine::Handle<engine::Image> mainRuneImage, mainRuneToLesserImage, onlyLesserRuneImage;
    engine::Handle<engine::Text> mainRuneText, mainRuneToText, onlyLesserRuneText, botText, totalScoreText;
    engine::Handle<engine::GameObject> mainRuneToLesserRuneRoot, onlyLesserRuneRoot;

    // Filled each time it shows: the popups that carry it are shown again in later attempts.
    void OnEnable() override;
    void Fill();

    // The view's look, `size` wide and high, under `parent` at `at`.
    static RuneRaceExitRewindView* Build(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 at);

private:
    engine::Handle<engine::Image> minorImage_;
};
