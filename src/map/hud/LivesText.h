#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A lives count from 0 to 10 shown as one of eleven digit pictures.
class LivesText : public engine::Component {
public:
    engine::Handle<engine::Image> amount;
    // Entry n pictures the number n.
    std::vector<engine::SpritePtr> numbersArray;
    // The digit as text too, for the headless runs and the tests; optional.
    engine::Handle<engine::Text> label;

    // A whole number clamped to 0..10; text that is not a number shows 0.
    void Text(std::string_view text);
    // The shipped pictures of 0 to 10 lives, and of infinite lives; a scene sets them.
    static std::vector<engine::SpritePtr> ShippedNumbers();
    static engine::SpritePtr ShippedInfinity();

    // The number last shown.
    int shown() const { return shown_; }

private:
    int shown_ = 0;
};
