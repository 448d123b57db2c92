#include "liveops/chakrachamp/LeaderboardPlayer.h"

#include "foundation/Notifier.h"
#include "foundation/messages/OpenBubbleMessage.h"
#include "player/KPlayer.h"

void LeaderboardPlayer::Initialize(const std::string& playerName, int32_t chakraCount) {
    if (auto* t = nameText.get()) t->SetText(playerName);
    SetStreakScore(chakraCount);
    // A reused row that was a player's before.
    if (auto* background = playerBackground.get())
        if (nonPlayerBackgroundSprite) background->SetSprite(nonPlayerBackgroundSprite);
}

void LeaderboardPlayer::InitializePlayer(int32_t chakraCount) {
    const std::string name = KPlayer::GetPlayerName();
    if (auto* t = nameText.get()) t->SetText(name.empty() ? DefaultPlayerName : name);
    SetStreakScore(chakraCount);
    SetPlayerBackground();
    if (auto* animator = playerAnimator.get()) animator->SetEnabled(true);
}

void LeaderboardPlayer::SetStreakScore(int32_t streakScore) {
    _streakScore = streakScore;
    if (auto* t = scoreText.get()) t->SetText(std::to_string(streakScore));
}

void LeaderboardPlayer::SetIcon(engine::SpritePtr picture) {
    if (auto* image = icon.get()) image->SetSprite(std::move(picture));
}

void LeaderboardPlayer::SetPlayerBackground() {
    if (auto* background = playerBackground.get()) background->SetSprite(playerBackgroundSprite);
}

void LeaderboardPlayer::SetPlacementReward(int32_t rankPositionIndex, bool isRuneRace) {
    static const engine::SpritePtr none;
    const engine::SpritePtr* rewards[] = {&firstPlaceRewardImage, &secondPlaceRewardImage, &thirdPlaceRewardImage};
    const engine::SpritePtr* stars[] = {&firstPlaceStarImage, &secondPlaceStarImage, &thirdPlaceStarImage};
    auto* rewardImage = reward.get();
    auto* starImage = star.get();
    auto* rank = rankPlacementText.get();
    if (rankPositionIndex >= 0 && rankPositionIndex <= 2) {
        if (rewardImage) {
            rewardImage->SetSprite(*rewards[rankPositionIndex]);
            rewardImage->gameObject().SetActive(true);
        }
        if (starImage) {
            starImage->SetSprite(*stars[rankPositionIndex]);
            starImage->gameObject().SetActive(true);
        }
        if (rank) rank->SetText("");
    } else {
        if (starImage) starImage->gameObject().SetActive(false);
        if (rewardImage) {
            rewardImage->SetSprite(isRuneRace ? fourthPlaceRewardImage : none);
            rewardImage->gameObject().SetActive(isRuneRace);
        }
        if (rank) rank->SetText("#");
    }
    if (rank) rank->SetText(rank->text() + std::to_string(rankPositionIndex + 1));
}

void LeaderboardPlayer::SetRewardOpeningAnimation(const std::vector<Reward>& rewards) {
    auto* view = rewardView.get();
    if (!view) return;
    view->gameObject().SetActive(true);
    view->SetData(rewards);
}

void LeaderboardPlayer::OnPointerClick(engine::PointerEventData&) {
    CustomEventSystem::Notifier::Instance().Notify(OpenBubbleMessage());
}
