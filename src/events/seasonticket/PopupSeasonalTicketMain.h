#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/seasonticket/SeasonalTicketData.h"
#include "shell/popups/PopupBase.h"

class SeasonalTicket;
class SeasonalTicketScrollRewardObject;
class TutorialBubble;

// The season's main screen: the stages with the ticket reward over the free one, the creature on
// its stand, the bar towards the next stage, the countdown and the season's buttons. Each opening
// raises the stage by one when the items have passed the next threshold, and runs the tutorial.
class PopupSeasonalTicketMain : public PopupBase {
public:
    static constexpr float barFillSeconds = 1;
    static constexpr float scrollToClaimSeconds = 0.7f;
    static constexpr float scrollToFirstSeconds = 0.5f;
    static constexpr float handScale = 0.6f;
    static constexpr int handOrder = 201;
    static constexpr int bubbleOrder = 203;
    static constexpr const char* activatedKey = "activated";
    static inline const engine::Color activatedTextColour{0.3921569f, 0.1254902f, 0.4470589f, 1};

    std::string scrollRewardTemplate;
    engine::Handle<engine::RectTransform> scrollViewContent;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::Image> progressBarForeground;
    engine::Handle<engine::GameObject> progressBarPanel, progressBarBubblePoint;
    engine::Handle<engine::Text> nextLevelText, currentRewardStage, counter, timerLabelPort;
    engine::Handle<engine::Button> exchangeButton, claimAllPortraitButton, infoButtonPortrait, playButtonPortrait,
        activateButton;
    engine::Handle<engine::GameObject> freeRewardsImage, ticketRewardsImage;
    engine::Handle<TutorialBubble> tutorialBubble;
    engine::Handle<engine::GameObject> portraitBeastHolder;

    SeasonalTicket* seasonalTicket = nullptr;
    std::vector<engine::Handle<SeasonalTicketScrollRewardObject>> scrollRewardObjects;
    engine::Handle<engine::GameObject> beastHolder, beastSpawnPosition, beastModel;
    SeasonalTicketTutorialPhase currentTutorialStage = SeasonalTicketTutorialPhase::FirstStage;
    bool isFromInitialTutorial = false;
    // What the bar fills to, for the tests: P / 100.
    float progressBarTarget = 0;
    bool exchangeHintShown = false, activateHintShown = false;

    PopupType popupType() const override { return PopupType::PopupSeasonalTicketMain; }
    void OnShow(const Parameters& params) override;
    void Open() override;
    // A reward shown over the popup mid-tutorial hands back here: the next phase goes on.
    void AfterHidden() override;

    void InitializePopup();
    void InitUI();
    void InitializeRewards();
    void SetupCurrentLevel(bool upgraded);
    void SetupProgressBar();
    void GetSeasonalBeast();
    void SetBeastMask();
    void CheckExchange(bool& hintShown);
    void CheckActivation();
    void CheckClaimAll();
    void CheckPlay();
    void CheckCompletition();

    void GoToChapterAndPlay(int32_t level);
    bool CanActivateTicket() const;
    bool IsInTutorialPhase() const;
    // 100 at the last stage; else the share of the way from this stage's threshold to the next.
    float GetProgressBarPercent(int32_t total, int32_t stage) const;
    bool IsLastReward(int32_t row) const;

    void ShowTutorial();
    void TutorialSecondStage(int32_t row);
    void TutorialThirdStage();
    void TutorialFourthStage(int32_t row);
    void ShowExchangeTutorial();
    void ShowActivateTutorial();
    void ChangeStage(SeasonalTicketTutorialPhase phase);
    void ShowTutorialHand(std::function<void()> callback, engine::GameObject* target, float scale, int order,
                          bool canBeClosed, float spotSize, engine::Vector3 orientation = {});
    void ShowTutorialBubble(engine::GameObject* target, const std::string& text, float x, float y, bool flip,
                            int order);
    void HideTutorialBubble();
    static void SetSortingOfATutorialElement(engine::Canvas& canvas, bool overrideSorting, int order);
    // The vertical position that shows row `c`.
    float ScrollTargetFor(int32_t c) const;

private:
    engine::Routine FillBar(float target);
    engine::Routine Countdown();
    engine::Routine ScrollTo(int32_t c, std::function<void()> onFinished, float seconds);
    engine::Routine HideAtEndOfFrame();
    void ActivatePressed();
    // A post-end hint: the hand on `target`; following it sets the season's flag, saves the
    // season and presses `then`.
    void ShowHint(bool SeasonalTicket::*followed, engine::Handle<engine::Button> PopupSeasonalTicketMain::*then,
                  engine::GameObject* target, float spotSize, const char* skinKey, engine::GameObject* bubbleAt);
    void ClearTutorialCanvases();
    std::vector<engine::Handle<engine::Canvas>> tutorialCanvases_;
    engine::RoutineHandle countdown_;
};
