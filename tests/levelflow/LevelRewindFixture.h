#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "StandIn.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/RewardedAds.h"
#include "support/GoldLedger.h"
#include "support/LevelEndFixture.h"

namespace testsupport {

// A lost level on one long straight path, with the continue offer's and the end banners' real
// templates, the backend stand-in keeping the gold, faked connectivity and faked videos.
class LevelRewindTest : public LevelEndTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    LevelRewindTest();
    ~LevelRewindTest() override;

    // The current level becomes `level` (a destroy-all level unless told), the player holds
    // `gold` (also the stand-in's total) and has `scored` levels scored.
    void UseLevelNumber(int32_t level, int32_t gold = 0, int32_t scored = 12, LevelType type = LevelType::DESTROY_ALL);
    // A marble reaches the hole: the end-of-level rules open the offer.
    void LoseLevel();
    // The offer on top of the stack, or null.
    KPopupLevelRewind* Offer() const;
    // Runs past the tap guard.
    void PassGuard() { Frames(60, kFrame); }
    // A descendant of the top popup by name, active or not.
    engine::GameObject* Element(const std::string& name) const;
    bool Shown(const std::string& name) const;
    std::string TextOf(const std::string& name) const;
    // Presses the named button of the top popup as a tap does; false when it is not shown.
    bool Press(const std::string& name);
    // Runs frames until the backend has answered the gold change and the offer has left (or
    // the waiting is over).
    bool RunUntilAnswered();
    std::string State() const;
    // Gold changes the stand-in received.
    size_t GoldRequests() const;
    // Destroys every popup and empties the stack.
    void ClearPopups();

    standin::StandIn backend;
    std::optional<GoldLedger> ledger;
    platform::FakeConnectivityProbe* network = nullptr;
    platform::FakeRewardedAds* ads = nullptr;
    KLevelPath* path = nullptr;

private:
    std::string savedUrl_, savedDebugUrl_;
    float savedGoldLimit_;
};

}  // namespace testsupport
