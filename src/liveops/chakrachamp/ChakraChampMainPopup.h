/*
 * Declares the popup together with the data it is opened with and the rank it computes. The opener
 * packs scores, rewards and callbacks into a PopupData, and the popup keeps its own copy and calls
 * back through it, so it needs no access to the race's private state. ComputeRank and MaxScore are
 * static and depend on their arguments alone. The row handles and the rank describe the latest
 * showing and are replaced at the next one.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "liveops/bots/PlacingRewardsConfig.h"
#include "liveops/chakrachamp/ChakraChampBotsUI.h"
#include "liveops/chakrachamp/ChakraChampConfig.h"
#include "liveops/chakrachamp/ChakraChampProgressBar.h"
#include "liveops/chakrachamp/LeaderboardPlayer.h"
#include "liveops/ui/InfoBubble.h"
#include "liveops/ui/TimerUI.h"
#include "shell/popups/PopupBase.h"

// The chakra race's main popup: the vial of thresholds and the leaderboard of the player and
// nine opponents; in its end state the race's results.
class ChakraChampMainPopup : public PopupBase, public engine::IPointerClickHandler {
public:
    // Handed to the timer along with the end date.
    static constexpr int32_t HurryMinutes = 60;
    // The nine opponents and the player; it has to grow with the number of opponents, or some
    // would get no row.
    static constexpr int32_t RowCount = 10;
    static constexpr const char* InfoOpenState = "Info_PopOut";
    static constexpr const char* InfoCloseState = "Info_PopIn";
    static constexpr const char* MissingBubbleError = "Info bubble is null in Ridiri Dozad Main Popup.";

    // EndPopup turns the play button into a closing one and lets Close run the placing rewards
    // callback.
    enum class PopupState : int32_t { Normal = 0, EndPopup = 1 };

    // OnShow looks for exactly this type in the first parameter, so it must be passed by value,
    // not as a pointer or wrapper.
    class PopupData {
    public:
        PopupData(int32_t currentScore, engine::DateTime endDate, int32_t version,
                  std::vector<PlacingRewardsConfig> placingRewards, std::vector<int32_t> botProgress,
                  std::vector<ChakraChampConfig::BenchmarkReward> benchmarkRewards, int32_t animationCountFrom,
                  int32_t animationCountTo, std::function<void()> collectPlacingRewardsCallback,
                  PopupState popupState, std::function<void(bool)> giveBenchmarkRewards)
            : currentScore(currentScore),
              endDate(endDate),
              version(version),
              placingRewards(std::move(placingRewards)),
              botProgress(std::move(botProgress)),
              benchmarkRewards(std::move(benchmarkRewards)),
              animationCountFrom(animationCountFrom),
              animationCountTo(animationCountTo),
              collectPlacingRewardsCallback(std::move(collectPlacingRewardsCallback)),
              popupState(popupState),
              giveBenchmarkRewards(std::move(giveBenchmarkRewards)) {}

        int32_t currentScore;
        engine::DateTime endDate;
        // Goes into the seed that shuffles the opponents' names and pictures.
        int32_t version;
        // Nine opponents in configuration order, then the player.
        std::vector<PlacingRewardsConfig> placingRewards;
        // The opponents' scores without the player's, which is in currentScore.
        std::vector<int32_t> botProgress;
        std::vector<ChakraChampConfig::BenchmarkReward> benchmarkRewards;
        // The fill animation's start and end in score units, not fractions; it is skipped if
        // either is negative.
        int32_t animationCountFrom;
        int32_t animationCountTo;
        // Called from Close in the end state and emptied before the call, so it runs at most once
        // for each showing.
        std::function<void()> collectPlacingRewardsCallback;
        PopupState popupState;
        // The argument asks for a delay: true when the vial is set directly, false after the fill
        // animation, which has already taken its time.
        std::function<void(bool)> giveBenchmarkRewards;
    };

    // The player's placing minus 1 (ties share a placing) and the player's row among the
    // opponents' (before those with an equal score).
    struct Rank {
        int32_t rankIndex = 0;
        int32_t placementPositionIndex = 0;
    };
    static Rank ComputeRank(const std::vector<int32_t>& botProgress, int32_t playerScore);
    // The largest threshold; 0 without any.
    static int32_t MaxScore(const std::vector<ChakraChampConfig::BenchmarkReward>& benchmarkRewards);

    engine::Handle<ChakraChampBotsUI> chakraChampBotsUI;
    engine::Handle<ChakraChampProgressBar> chakraChampProgressBar;
    engine::Handle<engine::Button> infoButton;
    engine::Handle<engine::Button> playButton;
    engine::Handle<TimerUI> timerUI;
    engine::Handle<engine::Animator> flowersUIAnimator;
    engine::Handle<engine::Text> infoText;
    engine::Handle<engine::Text> playText;
    engine::Handle<engine::GameObject> clickDetector;
    float preAnimationDelay = 0.4f;
    // Both the tween's length and the wait before the grant, so the grant follows the full vial.
    float progressBarFillDuration = 1.0f;
    // Parent of the list's rows; hidden children are reused.
    engine::Handle<engine::GameObject> contentRoot;
    engine::Handle<engine::ScrollRect> scrollRect;
    // Template for a new row when no hidden one is left.
    std::string leaderboardPlayer = LeaderboardPlayer::TemplateName;
    engine::Handle<engine::GameObject> topMask;
    // A copy of the player's row at the list's upper edge, and bottomPlayer at the lower one;
    // their heights decide when the masks switch.
    engine::Handle<LeaderboardPlayer> topPlayer;
    engine::Handle<engine::GameObject> bottomMask;
    engine::Handle<LeaderboardPlayer> bottomPlayer;

    PopupType popupType() const override { return PopupType::ChakraChampMainPopup; }
    void OnShow(const Parameters& params) override;
    void Close() override;
    void OnPointerClick(engine::PointerEventData& data) override;

    const std::optional<PopupData>& popupData() const { return _popupData; }
    InfoBubble* infoBubble() const { return _infoBubble.get(); }
    // Null until the leaderboard routine has handed out the rows.
    LeaderboardPlayer* currentPlayer() const { return _currentPlayer.get(); }
    const std::vector<engine::Handle<LeaderboardPlayer>>& leaderboardBots() const { return _leaderboardBots; }
    int32_t playerRankIndex() const { return _playerRankIndex; }
    int32_t playerPlacementPositionIndex() const { return _playerPlacementPositionIndex; }
    // The leaderboard routine has filled the rows.
    bool leaderboardBuilt() const { return leaderboardBuilt_; }
    // Shows the pinned copies while the player's row is scrolled past them.
    void UpdateMasks();

private:
    void SetButtons();
    void SetVial();
    void SetEndState();
    engine::Routine BuildLeaderboard();
    engine::Routine FillAnimation(int32_t maxScore);
    LeaderboardPlayer* TakeRow();

    // Made anew in OnShow and released in Close.
    std::unique_ptr<InfoBubble> _infoBubble;
    engine::Handle<LeaderboardPlayer> _currentPlayer;
    std::vector<engine::Handle<LeaderboardPlayer>> _leaderboardBots;
    // In order of placing; once the rows are built it lacks the player's own entry.
    std::vector<PlacingRewardsConfig> _sortedPlacingRewards;
    // Empty if the popup was opened without valid data, so routines check it after waiting.
    std::optional<PopupData> _popupData;
    int32_t _playerRankIndex = 0;
    int32_t _playerPlacementPositionIndex = 0;
    bool leaderboardBuilt_ = false;
};
