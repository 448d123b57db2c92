#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

// The resource bar over the home screen and the map: the lives digit and the time to the next
// life. Lives that came due while the game was away, or while the player waited here, come back
// on its refresh. Its start ends by setting IsInitialized, which the home screen waits on.
class HUDMap : public engine::Component {
public:
    // The shown lives count.
    engine::Handle<engine::Text> LivesText;
    // The time to the next life ("25:00"), or the full-lives text.
    engine::Handle<engine::Text> LivesTimerText;
    // Where the event icons and the banners of the header go.
    engine::Handle<engine::GameObject> eventIconsRoot;
    engine::Handle<engine::GameObject> bannersRoot;

    // The start steps have run.
    bool IsInitialized() const { return isInitialized_; }

    void Start() override;
    void Update() override;

    // The lives refresh: the lives that came due since the stored time, the stored time moved on
    // by the whole periods counted, and the shown digit and timer.
    void RefreshLives();

    // The seconds one life takes to come back.
    static int32_t SecondsPerLife();

private:
    void ShowTimer(int64_t secondsLeft);

    bool isInitialized_ = false;
    float refreshAccumulator_ = 0;
};
