#pragma once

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

private:
    std::optional<KBallType> shown_;
};
