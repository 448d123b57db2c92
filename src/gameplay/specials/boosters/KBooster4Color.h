#pragma once

#include "engine/Component.h"
#include "gameplay/KBallType.h"

class KBall;

// The colour changer riding the shooter's marble; its blast goes through KMain::Booster4anim.
// Its "ColorBombExplosion" animation, played at the impact, calls the steps below.
class KBooster4Color : public engine::Component {
public:
    // The colour it gives to the marbles around the impact, set when it hits.
    KBallType colorTochange = KBallType::any;
    bool exploding = false;

    // The impact with the hit marble: chooses the colour and plays the explosion. False when it
    // already plays.
    bool Explode(KBall* hit);
    void ConvertAllBalls();
    void ShakeShakeShake();
    void SetCommonExplosion();
    void DestroyMe();
    void CheckView();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // The engine saw its look leave the view: a shot ends as its frame test would end it.
    void OnBecameInvisible() override;

private:
    bool Flying() const;
    bool ended_ = false;
};
