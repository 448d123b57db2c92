#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/razoraviver/BeastTypes.h"
#include "foundation/Reward.h"

class PopupSeasonalTicketMain;
class SeasonalTicket;

namespace seasonticket {
// The button's one handler, replacing any earlier ones.
void Bind(const engine::Handle<engine::Button>& button, std::function<void()> action);
}  // namespace seasonticket

// One reward of one track in the main popup's list, with its claim button, lock and check mark.
class SeasonalTicketRewardObject : public engine::Component {
public:
    engine::Handle<engine::Image> rewardIcon;
    engine::Handle<engine::Text> rewardCount;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::GameObject> lockObject, lockAnimator, claimedCheckmark;
    engine::Handle<engine::Image> background;
    engine::SpritePtr backgroundFree, backgroundTicket, backgroundBeast;
    std::vector<engine::Handle<engine::GameObject>> shines;
    engine::Handle<engine::GameObject> beastRewardRoot;

    Reward rewardInfo, currentReward;
    bool isFree = true;
    int32_t rewardLevel = 0;
    engine::Handle<PopupSeasonalTicketMain> mainPopup;
    engine::Handle<engine::GameObject> beastModel;

    void Initialize(const Reward& reward, bool free, int32_t stage, engine::Handle<PopupSeasonalTicketMain> popup);
    void Refresh();
    void ClaimReward(const Reward& reward);
    void ShowClaimButton(bool show);
    void ShowRewardClaimed(bool show);
    void LockReward(bool locked);
    bool IsRewardActivated(int32_t stage) const;
    std::vector<int32_t> GetClaimedRewardIndexes() const;
    void SetRewardIconAndAmount(const Reward& reward);
    void SetBackground(const Reward& reward, bool free);
    void LoadRazoRaviverBeastTemplate(const Reward& reward);

    // "59" + "minutes", "1" + "hours": the count of an unlimited-lives reward.
    static std::string LivesCountText(int32_t minutes);
    bool ClaimButtonShown() const;
    bool LockShown() const;
    bool CheckmarkShown() const;
};

// A row of the list: the ticket reward over the free reward of one stage, and the divider that
// marks the stage reached.
class SeasonalTicketScrollRewardObject : public engine::Component {
public:
    static constexpr float dividerFadeSeconds = 1;

    engine::Handle<SeasonalTicketRewardObject> rewardTop, rewardBottom;
    engine::Handle<engine::Text> rewardLevelCount;
    engine::Handle<engine::Image> divider;
    engine::Handle<engine::RectTransform> rectRewardTop, rectRewardBottom, rectDivider, rectLevelCount;
    bool isDividerHidden = false;
    engine::Handle<PopupSeasonalTicketMain> mainPopup;

    void Initialize(const Reward& topReward, const Reward& bottomReward, int32_t stage,
                    engine::Handle<PopupSeasonalTicketMain> popup);
    void ReorderBasedOnRotation();
    engine::Routine ShowDivider(bool show);
};

// Where the creature model stands in the main popup.
class SeasonalTicketBeastStandController : public engine::Component {
public:
    engine::Handle<engine::GameObject> beastRoot;
    engine::GameObject& Root() { return gameObject(); }
};

// The map's button of the season: shown while the season is on the map, with its countdown.
class SeasonalTicketMapButton : public engine::Component {
public:
    static constexpr const char* TemplateName = "SeasonalTicketMapButton";
    static constexpr float timerStepSeconds = 0.5f;

    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::Button> button;
    engine::DateTime endOfEvent = engine::DateTime::MinValue;
    bool isInitialized = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Initialize();
    bool CheckActiveStatus();
    void ButtonClicked();
    engine::Routine SetTimerText();

private:
    engine::RoutineHandle timer_;
    uint64_t startToken_ = 0;
};

// Places the season's creature at a stage under itself when it starts.
class InstantiateCurrentWildWonderInMe : public engine::Component {
public:
    EvolutionStage razoRaviveRtage = EvolutionStage::Adult;
    void Start() override;
};

// Shows the season's Adult creature in the object's image when it starts.
class SetSpriteToCurrentBeast : public engine::Component {
public:
    void Start() override;
};
