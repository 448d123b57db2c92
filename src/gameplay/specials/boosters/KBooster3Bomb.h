#pragma once

#include "engine/Component.h"

class KBall;

// The shockwave booster riding the shooter's marble; its blast goes through KMain::Booster3anim.
// Its "BombExplosion_2" animation, played at the impact, calls the steps below.
class KBooster3Bomb : public engine::Component {
public:
    static constexpr const char* ShockWaveIdleSfx = "Liora_SFX_Booster_Shockwave_idle";
    static constexpr const char* ShockWaveExplodeSfx = "Liora_SFX_Booster_Shockwave";

    // The marble it rides.
    KBall* myBall = nullptr;
    bool isFlying = false;
    // Set at the impact: the explosion plays, and a second touch of the chains is no new hit.
    bool exploding = false;

    // The impact: plays the explosion. False when it already plays.
    bool Explode();
    void DestroyBalls();
    void ShakeShakeShake();
    void SetCommonExplosion();
    void DestroyMe();
    // The view test; ends the booster (counting its use) once it has left the view.
    void CheckView();
    void PlayShockWaveSoundIdle();
    void StopShockWaveSoundIdle();
    void PlayShockWaveSoundExplode();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    // The engine saw its look leave the view.
    void OnBecameInvisible() override;

private:
    bool ended_ = false;
};
