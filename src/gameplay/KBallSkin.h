#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "gameplay/KBallType.h"

class KBall;

// Dresses a marble in its pictures: the sphere of its colour or kind, its shadow, and the icon
// of its power-up or firefly. It follows the marble's kind as it changes.
class KBallSkin : public engine::Component {
public:
    // The icon a kind carries: "reverse", "slow", "stop", "plus5", "firefly", or empty.
    static std::string IconFor(KBallType type);

    // A marble template that is dressed: KBall's parts and this skin.
    static void BuildTemplate(engine::GameObject& root);

    void LateUpdate() override;
    // Applies the pictures of the marble's current kind now.
    void Refresh();
    // The marble's kind changed: dressed again in the next late update. Between changes the
    // skin stays out of the late update loop, which every marble on the board and in the pools
    // would otherwise cost each frame.
    void KindChanged();

private:
    // The marble's own part, found once: looking it up (or locking a weak reference to it) each
    // frame cost more than the rest of the skin. Held strongly: it lives on the same object.
    KBall* Ball();

    std::shared_ptr<KBall> ball_;
    std::optional<KBallType> shown_;
};
