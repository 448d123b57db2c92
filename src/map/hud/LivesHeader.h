#pragma once

#include <cstdint>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/hud/LivesText.h"

// The lives part of a header. The home screen's header and the map's show lives, the time to
// the next life and the lives that came due in one way; each holds its own parts and refreshes
// them through this.
struct LivesHeader {
    engine::Handle<LivesText> lives;
    // The time to the next life, the full-lives text, or the infinite time left.
    engine::Handle<engine::Text> timeLives;
    engine::Handle<engine::GameObject> livesInfinity;
    // Shown only at zero lives.
    engine::Handle<engine::GameObject> addMoreLives;
    engine::Handle<engine::Button> buyLivesButton;
    engine::Handle<engine::GameObject> freeLifeAdButton;

    // One life comes back in this time; also the fixed factor of the notification time.
    static constexpr int32_t SecondsPerLife = 1800;
    // Place and reason of the lives that come back with time.
    static constexpr const char* RefillPlace = "MapTime";

    // Adds the lives that came due at the clock's now and moves the stored time on by the whole
    // periods counted, sets the notification time and shows it all. Returns whether infinite
    // lives run (nothing is added then).
    bool Refresh() const;

    // The refill rule alone. A stored time ahead of `now` (the clock was set back) or one that
    // cannot be read fills the lives and counts again from `now`. Returns the seconds already
    // counted towards the next life (negative or zero after such a refill).
    static double AddDueLives(engine::DateTime now);

    // The free life, the same on both headers. A refill advertisement is ready and a life is
    // missing.
    static bool IsFreeLifeOffered();
    // The free-life button: without lives the more-lives popup at once (`newPopupType` its
    // second-layer flag), below the maximum the refill advertisement whose watch gives a life,
    // at full lives nothing.
    static void PlayFreeLife(bool newPopupType);
    // The life a watched refill advertisement gives.
    static void GiveRewardLife();
};
