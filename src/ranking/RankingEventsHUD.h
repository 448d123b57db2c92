#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "ranking/RuneRaceCollectableData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The level HUD's counter of what a level brings to the arena or to a ranking event: the crown
// the items fly to and their count. In a rune race it counts the collected runes, announces the
// level's main rune and now and then shows what the rune is.
class RankingEventsHUD : public engine::Component {
public:
    engine::Handle<engine::Image> currentCrownImage;
    // Rises as each item lands.
    engine::Handle<engine::Text> scoreText;
    // The main runes by crown rank and the carnival's jewel.
    engine::SpritePtr rune4, rune3, rune2, rune1, jewel;
    engine::Handle<engine::GameObject> _infoPanel;
    int32_t _score = 0;
    float _timer = 30;

    engine::Image* CurrentCrownImage() const;
    engine::Text* ScoreText() const;

    // Whether the running level brings items: an arena level, or a level whose ornaments the
    // current ornament event still counts.
    static bool LevelHasItems();
    // The level start: a rune race level counts runes; elsewhere shown from 0 on a level with
    // items and hidden otherwise.
    void ShowForLevel();
    void Init();
    // The onboarding ended: the crown shows the level's rune and the descriptions begin.
    void ShowCrown();
    engine::SpritePtr CurrentCrownImg(RuneRaceCrownType crownType) const;
    void SpawnCrownInfo();
    void RandomizeTimer();
    void DestroyInfo();
    void PlayAnimation(const char* /*name*/) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowRuneInfo();
    engine::Routine AnnounceAtEndOfFrame(RuneRaceCollectableData rune);
    void Subscribe();
    void Unsubscribe();
    void ShowScore();

    uint64_t collected_ = 0, announced_ = 0;
    engine::RoutineHandle info_;
};
