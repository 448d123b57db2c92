#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "map/hud/LivesText.h"

// The lives that come back with time and the free life for a rewarded advertisement. The map's
// header and the home screen's header both count through here, so a player sees the same lives
// and the same time to the next life on either screen.
class LivesRefill {
public:
    // One life comes back every half hour.
    static constexpr int32_t SecondsPerLife = 1800;
    // Where the lives given back by the clock are booked.
    static constexpr const char* kPlace = "MapTime";

    // The parts of a header the refresh shows into; any may be missing.
    struct Header {
        engine::Handle<LivesText> lives;
        engine::Handle<engine::Text> timeLives;
        engine::Handle<engine::GameObject> livesInfinity;
        engine::Handle<engine::GameObject> addMoreLives;
        engine::Handle<engine::GameObject> buyLivesButton;
        engine::Handle<engine::GameObject> freeLifeAdButton;
    };

    // One refresh at the clock's now: the lives that came due are added and the stored time is
    // moved on by the whole periods counted; a stored time ahead of the clock or unreadable fills
    // the lives and counts again from now. Sets KGameSettings::livesNotificationTime and shows
    // the outcome in `header`. Answers whether infinite lives run.
    static bool Refresh(const Header& header);

    // "mm:ss" of whole seconds, negative shown as zero.
    static std::string MinutesAndSeconds(int64_t seconds);

    // A refill advertisement is ready and a life is missing.
    static bool IsFreeLifeOffered();
    // The free-life button: without lives the more-lives popup at once (`newPopupType` its
    // second-layer flag), below the maximum the refill advertisement whose watch gives a life,
    // at full lives nothing.
    static void PlayFreeLife(bool newPopupType);
    // The life a watched refill advertisement gives.
    static void GiveRewardLife();
};
