#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "levelflow/tutorials/HandTutorialData.h"

class KLevelPath;

// A tutorial's pointing hand: beside the object it points at, or where its record puts it.
class TutorialHandUI : public engine::Component {
public:
    float handOffset = 50;
    // Where the hand stands for the booster, the rainbow button and the level goal.
    engine::Handle<engine::GameObject> boosterUIPosition, rainbowUIPosition, scoreUIPosition;

    // A record to lay out; none leaves the hand hidden.
    void SetData(const std::optional<HandTutorialData>& data);
    // Places and shows the hand. The level's targets (marbles, boosters, the goal) join with the
    // level tutorials.
    void UpdateUI();
    // In a level: the marble `highlightedBallIndex` counted from the end of the last chain of the
    // first path, else the record's object, else the record's place or the anchors asked for.
    void UpdateUI(bool highlightScore, bool highlightBooster, bool highlightRainbow,
                  std::optional<int32_t> highlightedBallIndex, const std::vector<engine::Handle<KLevelPath>>& paths);

    // Moves the anchors onto the HUD's booster button, pre-level booster button and goal display
    // the step highlights; an absent target leaves its anchor where the template put it.
    void PlaceAnchors(const engine::GameObject* booster, const engine::GameObject* rainbow,
                      const engine::GameObject* score);

    void Awake() override;

private:
    std::optional<HandTutorialData> _data;
};
