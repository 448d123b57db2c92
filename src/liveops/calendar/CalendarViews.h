#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/Calendar.h"
#include "shell/ui/MapButtonHandler.h"

class RewardItem;

// The calendar's tooltips all look alike: animated, closed by any tap.
namespace CalendarTooltip {
constexpr int32_t kOptions = 72;
constexpr float kSeconds = 3;
void Show(engine::GameObject& on, const std::string& text);
}  // namespace CalendarTooltip

// The reward cells of one day, shared by the present box and the plain day cell.
struct CalendarRewardCells {
    engine::Handle<engine::GameObject> rewardPosition;
    // Two places, taken in turn by the rewards of a day that has several.
    std::vector<engine::Handle<engine::GameObject>> rewardPositions;
    engine::Handle<engine::Image> skinImage;
    engine::Color fadedColour{1, 1, 1, 0.3f};
    std::vector<engine::Handle<RewardItem>> made;

    // Rebuilds the cells of `day` from `rewardTemplate`. `onSkinItem` runs for each skin item.
    void Lay(const CalendarRewardsUnlockData& day, const std::string& rewardTemplate,
             const std::function<void()>& onSkinItem);
};

// One present box of the calendar popup.
class PresentBox : public engine::Component {
public:
    static constexpr const char* PresentBoxIdle = "PresentBoxIdle";
    static constexpr const char* PresentBoxCurrent = "PresentBoxCurrent";
    static constexpr const char* PresentBoxOpen = "PresentBoxOpen";
    static constexpr const char* PresentBoxOpened = "PresentBoxOpened";
    static constexpr const char* PresentBoxLocked = "PresentBoxLocked";
    static constexpr const char* PresentBoxReady = "ReadyToBeClaimed";
    static constexpr const char* RaysOpened = "RaysOpened";
    static constexpr const char* RaysClosed = "RaysClosed";

    using MissedDayAction = std::function<void(int32_t index, CalendarRewardsUnlockData& day)>;

    CalendarRewardCells cells;
    engine::Handle<engine::Button> _btnToClick;
    engine::Handle<engine::Animator> _animator;

    void Awake() override;
    void Init(int32_t index, CalendarRewardsUnlockData& day, const std::string& rewardTemplate,
              MissedDayAction missedDayAction);
    // Opens the box: the day's present is ready to claim.
    void Claim();

    int32_t index() const { return _index; }
    // None once the calendar's list the box was laid out from is gone.
    CalendarRewardsUnlockData* data() const;
    // The states last asked of the box's two layers.
    const std::string& boxState() const { return boxState_; }
    const std::string& raysState() const { return raysState_; }

private:
    void SetBoxRewards(const std::string& rewardTemplate);
    void SetBoxStates(MissedDayAction missedDayAction);
    void Play(std::string box, std::string rays);

    friend class PresentSockets;

    CalendarRewardsUnlockData* _data = nullptr;
    std::optional<CalendarDays> source_;
    int32_t _index = -1;
    std::string boxState_, raysState_;
};

// The boxes of the calendar popup, one per day in day order.
class PresentSockets : public engine::Component {
public:
    using ClaimListener = std::function<void(CalendarRewardsUnlockData& day, std::function<void()> openBox)>;

    std::vector<engine::Handle<PresentBox>> presentBoxes;

    // Lays each box out with its day; boxes without a day are left as they are.
    void InitClaimables(const CalendarDays& days, const std::string& rewardTemplate,
                        PresentBox::MissedDayAction missedDayAction, ClaimListener claimListener);
    void Claim(int32_t index);
    void ShowTooltip(int32_t index);
    PresentBox* Box(int32_t index) const;
};

// A day cell that opens in place (the templates that do not use present boxes).
class AClaimableReward : public engine::Component {
public:
    engine::Handle<engine::Button> btnToClick;

    virtual void Init(CalendarRewardsUnlockData& data, const std::string& rewardTemplate) = 0;
    virtual void Claim() = 0;
};

class ClaimableReward : public AClaimableReward {
public:
    static constexpr const char* TemplateName = "Calendar/ClaimableReward";

    engine::Handle<engine::Animator> giftAnimator;
    CalendarRewardCells cells;
    engine::Handle<engine::GameObject> checkmark;
    engine::Handle<engine::GameObject> glow;
    engine::Handle<engine::GameObject> rays;
    engine::Handle<engine::GameObject> locker;

    void Init(CalendarRewardsUnlockData& data, const std::string& rewardTemplate) override;
    void Claim() override;
    // The animator's state last asked for.
    const std::string& state() const { return state_; }

private:
    void Play(const char* state);
    std::string state_;
};

// The calendar's button on the map's event bar, counting down to the event's end.
class CalendarButton : public MapButtonHandler {
public:
    static constexpr float RefreshSeconds = 0.5f;

    engine::Handle<engine::Text> eventDurationText;
    engine::Handle<engine::Button> eventButton;

    void Initialize(engine::GameObject* root, int32_t minLevel, engine::DateTime endTime,
                    std::function<void()> onMapIconClick);
    void SetCallback(int32_t minLevel, engine::DateTime endTime, std::function<void()> onMapIconClick);
    void SetTime(engine::DateTime endTime);

private:
    engine::Routine Countdown(engine::DateTime endTime);
    engine::RoutineHandle _enumerator;
};
