/*
 * Decides whether an item shows in a scene; an empty list matches every scene.
 */
#include "devtools/IDebugMenu.h"

#include <algorithm>

bool DebugItemData::ActiveInScene(const std::string& sceneName) const {
    const auto& scenes = Scenes();
    return scenes.empty() || std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end();
}
