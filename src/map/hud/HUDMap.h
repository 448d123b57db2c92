#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/hud/LivesRefill.h"
#include "map/hud/LivesText.h"

// The header of the home screen: where banners and event icons go, the lives digit and the time
// to the next life. Lives that came due while the game was away, or while the player waited
// here, come back on its refresh. Its start ends by setting IsInitialized, which the home screen
// waits on.
class HUDMap : public engine::Component {
public:
    engine::Handle<engine::GameObject> bannerRoot;
    engine::Handle<engine::GameObject> eventsRoot;
    // The event icon template the live events instantiate.
    engine::Handle<engine::GameObject> eventIcon;
    engine::Handle<engine::Button> buyLivesButton;
    // Shown only at zero lives.
    engine::Handle<engine::GameObject> addMoreLives;
    engine::Handle<engine::GameObject> freeLifeAdButton;
    engine::Handle<engine::GameObject> livesInfinity;
    engine::Handle<LivesText> lives;
    // The time to the next life, the full-lives text, or the infinite time left.
    engine::Handle<engine::Text> timeLives;
    // The start steps have run.
    bool IsInitialized = false;

    // The seconds one life takes to come back, and the fixed factor of the notification time.
    static constexpr int32_t SecondsPerLife = LivesRefill::SecondsPerLife;

    void Start() override;

    // Refreshes the lives at once, then every second while the header exists.
    engine::Routine LivesRoutine();
    // The lives that came due since the stored time, the stored time moved on by the whole
    // periods counted, and the digit and the timer shown.
    void RefreshLives();
};
