/*
 * Shows the race's state from a PopupData handed over on opening. OnShow stores the data, ranks
 * the player, then sets up the buttons, the vial and the end state in that order, and leaves the
 * rows to a routine that runs over the next frames. The vial's path also triggers the benchmark
 * grant, either at once or after its fill animation. Scrolling the finished list updates the
 * pinned copies of the player's row, and closing in the end state hands over to the placing
 * rewards.
 */
#include "liveops/chakrachamp/ChakraChampMainPopup.h"

#include <algorithm>
#include <functional>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/OpenBubbleMessage.h"
#include "liveops/LiveOpsService.h"
#include "liveops/chakrachamp/ChakraChamp.h"

// Both searches stop at the first score the player equals or beats, so both lists must run from
// high to low. Opponents {50, 50, 30, 10} and a player score of 30 give rankIndex 1, as the two
// 50s share a placing, but placementPositionIndex 2, as both their rows stand above. A player
// below everyone gets the list's size, which is the place after the last opponent.
ChakraChampMainPopup::Rank ChakraChampMainPopup::ComputeRank(const std::vector<int32_t>& botProgress,
                                                             int32_t playerScore) {
    Rank rank;
    const std::vector<int32_t> distinct = BotService::GetScoresDistinctSorted(botProgress);
    rank.rankIndex = static_cast<int32_t>(
        std::find_if(distinct.begin(), distinct.end(), [playerScore](int32_t s) { return s <= playerScore; }) -
        distinct.begin());
    std::vector<int32_t> all = botProgress;
    std::sort(all.begin(), all.end(), std::greater<>());
    rank.placementPositionIndex = static_cast<int32_t>(
        std::find_if(all.begin(), all.end(), [playerScore](int32_t s) { return s <= playerScore; }) - all.begin());
    return rank;
}

int32_t ChakraChampMainPopup::MaxScore(const std::vector<ChakraChampConfig::BenchmarkReward>& benchmarkRewards) {
    int32_t max = 0;
    for (const auto& threshold : benchmarkRewards) max = std::max(max, threshold.RequiredScore);
    return max;
}

void ChakraChampMainPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // Data from an earlier showing must not survive an opening whose parameters are missing or of
    // another type.
    _popupData.reset();
    if (!params.empty())
        if (const auto* data = std::any_cast<PopupData>(&params.front())) _popupData = *data;
    if (!_popupData) {
        engine::Log::Error("ChakraChampMainPopup opened without its data");
        return;
    }
    if (auto* timer = timerUI.get()) {
        timer->Initialize(_popupData->endDate, HurryMinutes, false);
        timer->StartTicking();
    }
    // The rank must be known before SetEndState, which picks its texts by it, and before the
    // leaderboard routine, which places the player's row by it.
    const Rank rank = ComputeRank(_popupData->botProgress, _popupData->currentScore);
    _playerRankIndex = rank.rankIndex;
    _playerPlacementPositionIndex = rank.placementPositionIndex;
    SetButtons();
    SetVial();
    // Runs after SetButtons because it replaces the play button's text and action and opens the
    // bubble created there.
    SetEndState();
    leaderboardBuilt_ = false;
    StartCoroutine(BuildLeaderboard());
}

void ChakraChampMainPopup::SetButtons() {
    if (auto* t = infoText.get()) t->SetText(KLocalization::Get("chakra_champ_info"));
    if (auto* t = playText.get()) t->SetText(KLocalization::Get("play"));
    _infoBubble = std::make_unique<InfoBubble>(flowersUIAnimator, InfoOpenState, InfoCloseState);
    if (auto* info = infoButton.get()) {
        InfoBubble* bubble = _infoBubble.get();
        Extensions::SetListener<>(info->onClick, std::function<void()>([bubble] { bubble->ToggleBubble(); }));
    }
    if (auto* play = playButton.get())
        Extensions::SetListener<>(play->onClick, std::function<void()>([] {
                                      auto* service = LiveOpsService::Instance();
                                      if (auto* race = service ? service->GetLiveOps<ChakraChamp>() : nullptr)
                                          race->ShowPlayPopup();
                                  }));
}

void ChakraChampMainPopup::SetVial() {
    const int32_t max = MaxScore(_popupData->benchmarkRewards);
    auto* vial = chakraChampProgressBar.get();
    // Without a threshold above 0 the vial has no scale: it stays hidden, the grant still runs.
    if (vial) vial->gameObject().SetActive(max > 0);
    if (vial && max > 0) vial->InitializeBenchmarkRewardPins(_popupData->benchmarkRewards, max);
    // A negative start or end means there is nothing to animate. The grant is then asked for right
    // away with its delay on; with an animation it waits for the fill to finish instead.
    if (vial && max > 0 && _popupData->animationCountFrom >= 0 && _popupData->animationCountTo >= 0) {
        StartCoroutine(FillAnimation(max));
        return;
    }
    if (vial && max > 0) vial->SetProgress(static_cast<float>(_popupData->currentScore) / static_cast<float>(max));
    if (_popupData->giveBenchmarkRewards) _popupData->giveBenchmarkRewards(true);
}

// Scores become fractions of the largest threshold: with a maximum of 200, going from 50 to 100
// fills the vial from 0.25 to 0.5. The caller makes sure the maximum is above 0, as it is the
// divisor.
engine::Routine ChakraChampMainPopup::FillAnimation(int32_t maxScore) {
    const float max = static_cast<float>(maxScore);
    const float from = static_cast<float>(_popupData->animationCountFrom) / max;
    const float to = static_cast<float>(_popupData->animationCountTo) / max;
    if (auto* vial = chakraChampProgressBar.get()) vial->SetProgress(from);
    co_await engine::WaitForSeconds(preAnimationDelay);
    // The tween holds a handle rather than the popup, so a step that comes after the bar is gone
    // is skipped.
    engine::Tween::Value(from, to, progressBarFillDuration, [vial = chakraChampProgressBar](float value) {
        if (auto* bar = vial.get()) bar->SetProgress(value);
    });
    co_await engine::WaitForSeconds(progressBarFillDuration);
    // The data is checked again because the popup may have been reopened without it during the
    // waits.
    if (_popupData && _popupData->giveBenchmarkRewards) _popupData->giveBenchmarkRewards(false);
}

void ChakraChampMainPopup::SetEndState() {
    if (_popupData->popupState != PopupState::EndPopup) return;
    // Indexes 0 to 2 are the first three placings, ties included. This picks texts and grants
    // nothing.
    const bool rewarded = _playerRankIndex <= 2;
    if (auto* t = playText.get()) t->SetText(KLocalization::Get(rewarded ? "claim" : "ok"));
    if (auto* t = infoText.get())
        t->SetText(KLocalization::Get(rewarded ? "chakra_champ_end_text_claim_rewards" : "chakra_champ_end_text_no_rewards"));
    if (auto* play = playButton.get())
        Extensions::SetListener<>(play->onClick, std::function<void()>([self = handle<ChakraChampMainPopup>()] {
                                      if (auto* popup = self.get()) popup->Close();
                                  }));
    // Toggling an open bubble would close it, hence the check.
    if (_infoBubble && !_infoBubble->IsOpen()) _infoBubble->ToggleBubble();
}

// Hands out a hidden row if there is one and makes a new one from the template otherwise, so
// reopening the popup reuses its rows. It returns null without a content root or when the new
// object has no LeaderboardPlayer.
LeaderboardPlayer* ChakraChampMainPopup::TakeRow() {
    engine::GameObject* root = contentRoot.get();
    if (!root) return nullptr;
    for (const auto& child : root->children()) {
        auto* row = child->GetComponent<LeaderboardPlayer>();
        if (row && !child->activeSelf()) {
            // Being active marks a row as taken, so the next call passes over it.
            child->SetActive(true);
            return row;
        }
    }
    engine::GameObject* made = engine::Templates::Instantiate(leaderboardPlayer, root);
    return made ? made->GetComponent<LeaderboardPlayer>() : nullptr;
}

engine::Routine ChakraChampMainPopup::BuildLeaderboard() {
    // Hiding every child frees the rows for TakeRow; without this each showing would add ten more.
    if (engine::GameObject* root = contentRoot.get())
        for (const auto& child : root->children()) child->SetActive(false);
    co_await engine::EndOfFrame();
    if (!_popupData) co_return;
    _leaderboardBots.clear();
    _currentPlayer = {};
    for (int32_t i = 0; i < RowCount; ++i) {
        LeaderboardPlayer* row = TakeRow();
        if (!row) continue;
        // The player's row is set apart at its own place, and the other nine go to the opponents
        // from top to bottom.
        if (i == _playerPlacementPositionIndex)
            _currentPlayer = row->handle<LeaderboardPlayer>();
        else
            _leaderboardBots.push_back(row->handle<LeaderboardPlayer>());
    }
    _sortedPlacingRewards = _popupData->placingRewards;
    std::stable_sort(_sortedPlacingRewards.begin(), _sortedPlacingRewards.end(),
                     [](const PlacingRewardsConfig& a, const PlacingRewardsConfig& b) { return a.placing < b.placing; });
    std::vector<Reward> playerRewards;
    if (static_cast<size_t>(_playerPlacementPositionIndex) < _sortedPlacingRewards.size())
        playerRewards = _sortedPlacingRewards[static_cast<size_t>(_playerPlacementPositionIndex)].rewards;
    // The two pinned copies get the same content as the row in the list, so they can stand in for
    // it.
    for (auto* row : {topPlayer.get(), _currentPlayer.get(), bottomPlayer.get()}) {
        if (!row) continue;
        row->InitializePlayer(_popupData->currentScore);
        row->SetPlacementReward(_playerRankIndex, false);
        // A placing without rewards shows no gift rather than an empty one.
        if (!playerRewards.empty())
            row->SetRewardOpeningAnimation(playerRewards);
        else if (auto* view = row->rewardView.get())
            view->gameObject().SetActive(false);
    }
    // With the player's entry gone, the rest line up with the opponents' rows. For a player in
    // third position and placings 1 to 10, the opponents get 1, 2, 4, 5 and so on.
    if (static_cast<size_t>(_playerPlacementPositionIndex) < _sortedPlacingRewards.size())
        _sortedPlacingRewards.erase(_sortedPlacingRewards.begin() + _playerPlacementPositionIndex);
    if (auto* bots = chakraChampBotsUI.get())
        bots->Initialize(_popupData->botProgress, _popupData->version, _leaderboardBots, _sortedPlacingRewards);
    if (auto* scroll = scrollRect.get()) {
        // The rows are rebuilt at each showing, and listeners would otherwise pile up.
        scroll->onValueChanged.RemoveAllListeners();
        scroll->onValueChanged.AddListener([self = handle<ChakraChampMainPopup>()](engine::Vector2) {
            if (auto* popup = self.get()) popup->UpdateMasks();
        });
    }
    leaderboardBuilt_ = true;
    // The list is laid out at the next frame: the masks follow from there.
    co_await engine::NextFrame();
    UpdateMasks();
}

namespace {

struct Span {
    float bottom = 0, top = 0;  // along the canvas's up direction, whichever way world y runs
};

// Corner 0 is at the bottom and corner 1 at the top. If world y runs downwards, with 300 at the
// bottom and 200 at the top, the sign flips and the span is -300 to -200, so top stays the larger
// value.
Span SpanOf(const engine::RectTransform& rt) {
    engine::Vector3 corners[4];
    rt.GetWorldCorners(corners);
    const float up = corners[1].y >= corners[0].y ? 1.0f : -1.0f;
    return {up * corners[0].y, up * corners[1].y};
}

}  // namespace

// Does nothing until the leaderboard routine has set the player's row.
void ChakraChampMainPopup::UpdateMasks() {
    auto* player = _currentPlayer.get();
    auto* scroll = scrollRect.get();
    auto* view = scroll ? scroll->viewport() : nullptr;
    auto* row = player ? player->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!row || !view) return;
    // Where the list stands now, not where it stood at the last drawing.
    engine::Canvas::ForceUpdateCanvases();
    const Span list = SpanOf(*view);
    const Span own = SpanOf(*row);
    const float centre = (own.bottom + own.top) / 2;
    // The copies hang from the list's edges; hidden, they are not laid out, so the edges tell.
    auto copyHeight = [](const engine::Handle<LeaderboardPlayer>& copy) {
        auto* rt = copy ? copy->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) return 0.0f;
        const Span span = SpanOf(*rt);
        return span.top - span.bottom;
    };
    // With the list's top at 500 and a copy 80 high, the copy shows once the row's centre reaches
    // 460, where the two would coincide. Without a copy the height is 0 and the list's edge
    // decides.
    if (auto* mask = topMask.get()) mask->SetActive(centre >= list.top - copyHeight(topPlayer) / 2);
    if (auto* mask = bottomMask.get()) mask->SetActive(centre <= list.bottom + copyHeight(bottomPlayer) / 2);
}

// The flag is set before anything else runs, so a nested call returns at once and the bubble is
// not disposed twice. The rewards callback comes last, after the popup's own cleanup.
void ChakraChampMainPopup::Close() {
    if (isClosing) return;
    isClosing = true;
    PopupBase::Close();
    if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByType(PopupType::PopupLevelPlay);
    if (_infoBubble) {
        _infoBubble->Dispose();
        _infoBubble.reset();
    } else {
        engine::Log::Error(MissingBubbleError);
    }
    if (_popupData && _popupData->popupState == PopupState::EndPopup && _popupData->collectPlacingRewardsCallback) {
        // Once: the callback may close this popup and open the reward popup.
        auto collect = std::move(_popupData->collectPlacingRewardsCallback);
        // A moved-from function may still hold something, so it is emptied explicitly.
        _popupData->collectPlacingRewardsCallback = nullptr;
        collect();
    }
}

void ChakraChampMainPopup::OnPointerClick(engine::PointerEventData&) {
    CustomEventSystem::Notifier::Instance().Notify(OpenBubbleMessage());
}
