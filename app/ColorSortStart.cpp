/*
 * Opens the colour-sort scene either by name alone or with a level handed over in a Config. The
 * level file is read before anything is loaded, so a file that fails leaves the current scene up
 * and only prints its error.
 */
#include "ColorSortStart.h"

#include "LevelStart.h"

#include <cstdio>

#include "colorsort/ColorSortGame.h"
#include "colorsort/ColorSortScene.h"
#include "engine/Engine.h"

bool StartColorSort(std::optional<int> level) {
    ColorSort::ColorSortScene::Register();
    // The back key's resume-or-quit dialogue comes through the popup manager.
    EnsurePopupManager();
    if (!level) {
        engine::SceneManager::LoadScene(ColorSort::ColorSortGame::kSceneName);
        return true;
    }
    auto loaded = ColorSort::ColorSortLevel::Load(*level);
    if (!loaded) {
        std::fprintf(stderr, "marble colorsort: %s\n", loaded.error().c_str());
        return false;
    }
    ColorSort::Config config;
    config.CurrentLevel = *level;
    config.Lvl = std::move(loaded).value();
    ColorSort::ColorSortGame::LoadGame(std::move(config));
    return true;
}
