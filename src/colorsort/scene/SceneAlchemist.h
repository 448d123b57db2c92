#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "colorsort/event/AlchemistPlayerData.h"
#include "colorsort/scene/SceneAlchemistBottle.h"
#include "colorsort/scene/ScrollHelper.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"

namespace ColorSort {
class Alchemist;
}

// The controller of "SceneAlchemist", the event's home: the tower of bottles on the scrolling
// picture, its intro to the bottle of a newly won level (which then fills), the play button for
// the next level, settings, the way back home and the event's info.
class SceneAlchemist : public engine::Component {
public:
    static constexpr const char* kSceneName = "SceneAlchemist";
    static constexpr float kFillSeconds = 1;

    engine::Handle<ScrollHelper> canvasScroller;
    engine::Handle<engine::Button> playBtn, settings, goToMainMap, infoBtn;
    std::string bottleBase, bottleMid, bottleTop;
    engine::Handle<engine::GameObject> bottleHolder;
    std::vector<engine::Handle<engine::GameObject>> bottlesInRoot;
    int32_t bottleToFocus = -1;
    std::vector<engine::Handle<SceneAlchemistBottle>> bottles;
    std::vector<ColorSort::AlchemistPlayerLevelData> passedLevels;

    // The first won level whose fill has not played; else the last won level; -1 for none.
    static int32_t FindBottleToFocus(const std::vector<ColorSort::AlchemistPlayerLevelData>& passedLevels);
    // The event of the live-ops registry, or none.
    static ColorSort::Alchemist* Event();

    void IntroFinished();
    void PlayAlchemist();
    void OpenSettings();
    void GoToMainMap();
    void ShowInfoPopup();

    void Awake() override;

private:
    void ShowPlayButton();
    void AfterFill();
};
