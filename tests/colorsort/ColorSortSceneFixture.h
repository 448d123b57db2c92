#pragma once

#include <optional>
#include <string>
#include <vector>

#include "colorsort/BottleController.h"
#include "colorsort/ColorSortGame.h"
#include "colorsort/ColorSortScene.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "support/PresentationFixture.h"

namespace colorsorttest {

// The scene "ColorSortGame" on a 540 x 960 screen, driven through the real pointer path.
class SceneTest : public testsupport::PresentationTest {
protected:
    explicit SceneTest(bool offscreen = false) : PresentationTest(540, 960, offscreen) {
        ColorSort::ColorSortGame::ResetForTests();
        ColorSort::ColorSortScene::Register();
    }
    ~SceneTest() override { ColorSort::ColorSortGame::ResetForTests(); }

    // Without a config: the scene as it starts with no host.
    void Open(std::optional<ColorSort::Config> config = std::nullopt) {
        if (config)
            ColorSort::ColorSortGame::LoadGame(std::move(*config));
        else
            engine::SceneManager::LoadScene(ColorSort::ColorSortGame::kSceneName);
        Frames(1);
        game = engine::World::Current().FindObjectOfType<ColorSort::ColorSortGame>();
        ASSERT_NE(game, nullptr);
    }

    // A level in file form: rows of bottles, each top first (1-based colour numbers).
    static ColorSort::ColorSortLevel Level(const std::string& json) {
        auto dto = ColorSort::ColorSortLevelDto::Parse(json);
        EXPECT_TRUE(dto.ok()) << (dto.ok() ? "" : dto.error());
        auto level = ColorSort::ColorSortLevel::FromDto(dto.value());
        EXPECT_TRUE(level.ok()) << (level.ok() ? "" : level.error());
        return level.value();
    }

    ColorSort::BottleController* At(int row, int column) const {
        auto grid = game->colorSortLogic->bottles();
        return grid.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Presses and releases over the bottle's resting place.
    void Tap(int row, int column) { driver->TapAt(ScreenOf(At(row, column)->startPosition)); }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    float RootY(int row, int column) const { return At(row, column)->root->transform().position().y; }

    ColorSort::ColorSortGame* game = nullptr;
};

}  // namespace colorsorttest
