#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "ranking/RuneRace.h"

class KBall;
class KLevelPath;
namespace engine {
class SpriteRenderer;
}

// Puts each kind of power-up on a plain marble of the level now and then.
class RuneRacePowerUpSpawner : public engine::Component {
public:
    std::vector<engine::Handle<KLevelPath>> _levelPaths;
    // Seconds to each kind's next placement.
    std::array<float, 3> powerUps{};
    std::map<RuneRace::PowerUp, int32_t> totalSpawns{
        {RuneRace::PowerUp::Magnet, 0}, {RuneRace::PowerUp::Double, 0}, {RuneRace::PowerUp::TimeAndSpawn, 0}};
    // The draws; the collectables' generator unless a test hands its own.
    engine::Random* random = nullptr;

    void Init(const std::vector<engine::Handle<KLevelPath>>& levelPaths);
    void Update() override;
    void CreatePowerUp(RuneRace::PowerUp kind);
    static bool IsValidBall(const KBall* ball);

private:
    engine::Random& Draw();
};

// A power-up sitting on a marble: it shows for a while and is released when the marble bursts.
class PowerUpBall : public engine::Component {
public:
    static constexpr float kFadeIn = 0.5f;
    static constexpr float kFadeOut = 1.0f;

    engine::Handle<engine::SpriteRenderer> ballRenderer;
    float powerUpDuration = 0;
    KBall* _ball = nullptr;
    bool isEnded = false;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::SpritePtr currentSprite;
    RuneRace::PowerUp _powerUp = RuneRace::PowerUp::Magnet;
    engine::Vector3 lastPosition{};
    KPlayer::PlayerAction lastPlayerAction = KPlayer::PlayerAction::None;

    void Init(KBall* ball, RuneRace::PowerUp powerUp);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void ActivatePowerUp();
    void TerminatePowerUp();
    void ClearBall();
    bool IsBallValid() const;

private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    void SetAlpha(float alpha);

    uint64_t actionListener_ = 0;
    engine::Handle<KBall> ballHandle_;
    bool terminated_ = false;
};
