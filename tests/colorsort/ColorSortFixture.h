#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "colorsort/BottleController.h"
#include "colorsort/ColorSegment.h"
#include "support/EngineFixture.h"

namespace colorsorttest {

// Segments by letter: "rrgb" is a bottle with red at the bottom and blue on top. Two segments
// with one letter share an asset name, so they are of one colour.
inline ColorSort::ColorSegmentPtr Seg(char letter) {
    static std::map<char, ColorSort::ColorSegmentPtr> made;
    auto& s = made[letter];
    if (!s)
        s = std::make_shared<ColorSort::ColorSegment>(std::string(1, letter),
                                                      engine::Color{0.1f * (letter % 10), 0.5f, 0.5f, 1});
    return s;
}

inline std::vector<ColorSort::ColorSegmentPtr> Fill(const std::string& bottomFirst) {
    std::vector<ColorSort::ColorSegmentPtr> out;
    for (char c : bottomFirst) out.push_back(Seg(c));
    return out;
}

inline std::string Letters(const ColorSort::BottleController& b) {
    std::string out;
    for (const auto& s : b.bottleFill) out += s ? s->Type() : "?";
    return out;
}

// Bottles as plain objects: a controller whose root is its own object, no pictures.
class LogicTest : public testsupport::EngineTest {
protected:
    LogicTest() { ColorSort::BottleController::maxFill = 4; }

    ColorSort::BottleController* Bottle(const std::string& bottomFirst) {
        auto* o = engine::GameObject::Create("Bottle" + std::to_string(made_++));
        auto* b = o->AddComponent<ColorSort::BottleController>();
        b->root = o->handle();
        b->bottleFill = Fill(bottomFirst);
        return b;
    }

private:
    int made_ = 0;
};

}  // namespace colorsorttest
