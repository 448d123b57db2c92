// The home screen's row of reward pins: its remote configuration, the pins, the step after a won
// level, and the gift at the end of the row.
#include <optional>
#include <string>
#include <vector>

#include "analytics/EvReward.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/JsonRecord.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "foundation/Extensions.h"
#include "foundation/KGameSettingsTables.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/HomescreenRewardPin.h"
#include "shop/KShopController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

constexpr const char* kConfigNotRead = "LevelPlayRewards not deserialized correctly. Exception:\n ";
constexpr const char* kPlayLevelRewards = "PlayLevelRewards";

void LogUnusableConfiguration(const std::string& why) {
    KDebug::LogError(kConfigNotRead + why);
}

// Why a configuration that reads cannot drive the row: the draw indexes the weights by the
// rewards, and a row without pins would open the gift on every visit.
std::optional<std::string> Misfit(const HomescreenConfigData& data) {
    // Checked before the sizes: two empty lists have equal sizes and would pass the next test.
    if (data.PotentialRewards.empty()) return "PotentialRewards is empty";
    if (data.PotentialRewards.size() != data.PotentialRewardsPercentage.size())
        return "PotentialRewards has " + std::to_string(data.PotentialRewards.size()) +
               " entries but PotentialRewardsPercentage has " +
               std::to_string(data.PotentialRewardsPercentage.size());
    if (data.LevelsNeededForReward < 1)
        return "LevelsNeededForReward is " + std::to_string(data.LevelsNeededForReward) + ", below 1";
    return std::nullopt;
}

// Takes the stored configuration as a whole or the built-in one as a whole, so rewards, weights
// and row length fit together. Blank text and a JSON null count as no configuration and give the
// defaults without a log; a parse error, a failed conversion and a Misfit are logged first.
HomescreenConfigData ReadConfiguration(const std::string& text) {
    if (Extensions::IsNullOrWhiteSpace(text)) return HomescreenConfigData::Create();
    auto json = engine::JsonRecord::ParseText(text);
    if (!json) {
        LogUnusableConfiguration(json.error());
        return HomescreenConfigData::Create();
    }
    if (json->is_null()) return HomescreenConfigData::Create();
    auto data = engine::JsonRecord::FromJson<HomescreenConfigData>(*json);
    if (!data) {
        LogUnusableConfiguration(data.error());
        return HomescreenConfigData::Create();
    }
    if (auto why = Misfit(*data)) {
        LogUnusableConfiguration(*why);
        return HomescreenConfigData::Create();
    }
    return *data;
}

KSingletonePopupController* Popups() {
    return KSingletonePopupController::Instance();
}

}  // namespace

HomescreenConfigData HomescreenConfigData::Create() {
    HomescreenConfigData data;
    data.PotentialRewards = {Reward::AsStored(RewardType::infinity_lives, 30), Reward::AsStored(RewardType::MineField, 1),
                             Reward::AsStored(RewardType::RainbowRush, 1), Reward::AsStored(RewardType::shockwave, 1),
                             Reward::AsStored(RewardType::thunderbolt, 1)};
    // Paired with the rewards above by index. They add up to 100 here, but PickRewardIndex scales
    // by their sum, so other totals work too.
    data.PotentialRewardsPercentage = {30, 20, 20, 15, 15};
    data.LevelsNeededForReward = 10;
    return data;
}

void Homescreen::ReadConfiguration() {
    // The leading :: picks the free function above; without it the name would resolve to this
    // member, which takes no argument.
    HomescreenConfigData data = ::ReadConfiguration(KPlayerPrefs::GetLevelPlayRewardsConfigData());
    _potentialRewards = std::move(data.PotentialRewards);
    _potentialRewardsPercentage = std::move(data.PotentialRewardsPercentage);
    _levelsNeededForReward = data.LevelsNeededForReward;
}

// UpdatePinsOnArrival animates these pins by index, so the row must exist first. With a progress
// of 3, pins 0 to 2 show the passed sprite, pin 3 is enlarged and the rest are plain; a full row
// has no enlarged pin.
void Homescreen::PopulatePins() {
    engine::GameObject* parent = RewardPinsParent.get();
    if (!parent) return;
    const int32_t progress = KPlayer::playLevelRewardsProgress;
    _rewardPins.clear();
    for (int32_t i = 0; i < _levelsNeededForReward; ++i) {
        engine::GameObject* pin = engine::Templates::Instantiate(RewardPinTemplate, parent);
        if (!pin) {
            _rewardPins.emplace_back();  // keeps the indices of the others
            continue;
        }
        pin->transform().SetLocalPosition({0, 0, 0});
        pin->transform().SetLocalRotation(0);
        if (auto* image = pin->GetComponent<engine::Image>())
            image->SetSprite(i < progress ? RewardPinSpritePassed : RewardPinSpriteDefault);
        // The shrink clip swaps the sprite later through the pin's own component, so that
        // component needs the passed sprite now.
        if (auto* view = pin->GetComponent<HomescreenRewardPin>()) view->passedSprite = RewardPinSpritePassed;
        const float scale = i == progress ? HomescreenRewardPin::NextScale : HomescreenRewardPin::RestScale;
        pin->transform().SetLocalScale({scale, scale, 1});
        _rewardPins.push_back(pin->handle());
    }
    if (engine::GameObject* gift = engine::Templates::Instantiate(GiftTemplate, parent)) _gift = gift->handle();
}

// Reuses the existing pins and gives them the look PopulatePins draws at a progress of 0: pin 0
// enlarged, default sprites throughout. Slots without an object are skipped.
void Homescreen::ResetPins() {
    for (size_t i = 0; i < _rewardPins.size(); ++i) {
        engine::GameObject* pin = _rewardPins[i].get();
        if (!pin) continue;
        // A new row starts at rest: the clips of the old one no longer drive the pins.
        if (auto* animator = pin->GetComponent<engine::Animator>()) animator->SetEnabled(false);
        if (auto* image = pin->GetComponent<engine::Image>()) image->SetSprite(RewardPinSpriteDefault);
        const float scale = i == 0 ? HomescreenRewardPin::NextScale : HomescreenRewardPin::RestScale;
        pin->transform().SetLocalScale({scale, scale, 1});
    }
}

namespace {

// An index outside the row is ignored, which lets a caller pass size - 1 of an empty row. The
// animator is enabled first because the pin template and ResetPins leave it disabled.
void PlayPinClip(const std::vector<engine::Handle<engine::GameObject>>& pins, int32_t index, const char* clip) {
    if (index < 0 || static_cast<size_t>(index) >= pins.size()) return;
    engine::GameObject* pin = pins[static_cast<size_t>(index)].get();
    if (!pin) return;
    if (auto* animator = pin->GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Play(clip, -1, 0);
    }
}

}  // namespace

// Counts a won level and animates the step. With 10 levels needed, a win at progress 3 raises it
// to 4: pin 4 grows and pin 3 shrinks into a passed one. A win at 9 gives 10, which has no pin,
// and starts the gift instead.
void Homescreen::UpdatePinsOnArrival() {
    auto startGift = [this] {
        // Keeps a second arrival from starting another coroutine and giving the rewards twice.
        if (giftStarted_) return;
        giftStarted_ = true;
        StartCoroutine(AnimateGiftAndGiveRewards());
    };
    if (KMetaData::IsLevelPassed) {
        KPlayer::IncrementPlayLevelRewardsProgress();
        const int32_t progress = KPlayer::playLevelRewardsProgress;
        if (progress < _levelsNeededForReward) {
            PlayPinClip(_rewardPins, progress, "LevelPinsExpand");
            PlayPinClip(_rewardPins, progress - 1, "LevelPinsShrinkAndSwapSprite");
        } else {
            startGift();
            if (!_rewardPins.empty())
                if (engine::GameObject* last = _rewardPins.back().get()) last->transform().SetLocalScale({1, 1, 1});
        }
        // Cleared once counted, or the next arrival would add the same win again.
        KMetaData::IsLevelPassed = false;
    } else if (KPlayer::playLevelRewardsProgress >= _levelsNeededForReward) {
        // A full row without a new win. Progress is reset only after the rewards are given, so a
        // gift cut short during its wait can start again here.
        startGift();
    }
}

engine::Routine Homescreen::AnimateGiftAndGiveRewards() {
    const int32_t last = static_cast<int32_t>(_rewardPins.size()) - 1;
    PlayPinClip(_rewardPins, last, "LevelPinsShrinkAndSwapSprite");
    if (engine::GameObject* gift = _gift.get())
        if (auto* animator = gift->GetComponent<engine::Animator>()) animator->Play("LevelGiftOpen", -1, 0);
    // Gives the clips time to run before the popup appears; nothing has been given or reset up to
    // here.
    co_await engine::WaitForSeconds(1.0f);
    GivePlayLevelRewards();
    KPlayer::ResetPlayLevelRewardsProgress();
    ResetPins();
    // ResetPins has just disabled the animators; this turns the last pin's on again with its
    // default clip.
    PlayPinClip(_rewardPins, last, "LevelPinsDefault");
}

void Homescreen::GivePlayLevelRewards() {
    // An exact match, not a threshold: at 10 passed levels nothing is drawn or claimed, while at 9
    // or 11 the gift goes through the weighted draw.
    if (KPlayer::GetLevelScoresCount() == 10) {
        // From 10 passed levels the balance stops hiding these 50: the gift only shows them.
        std::vector<Reward> hiddenGold = {Reward::AsStored(RewardType::gold, HiddenGoldAmount)};
        if (auto* popups = Popups()) popups->ShowPopupNow(PopupType::PopupDeepLinkReward, {hiddenGold, false});
        return;
    }
    GiveActualPlayLevelRewards();
}

// Weighted draw by running sum. With weights 30, 20, 20, 15, 15 and a value of 0.55, drawn is 55
// and the sums 30, 50, 70 stop at index 2.
size_t Homescreen::PickRewardIndex(const std::vector<int32_t>& weights, float randomValue) {
    float total = 0;
    for (int32_t weight : weights) total += static_cast<float>(weight);
    const float drawn = randomValue * total;
    float runningSum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        runningSum += static_cast<float>(weights[i]);
        // Strictly greater, so an entry of weight 0 is passed over: it does not raise the sum.
        if (runningSum > drawn) return i;
    }
    // Reached when the value is 1 and drawn equals the total, when the weights are all 0, and for
    // an empty list. A caller must rule out the empty list before using the index.
    return 0;
}

// Filtering comes before the draw, so dropped rewards also leave the total: if only weights 30 and
// 15 remain, the first wins two times in three.
void Homescreen::GiveActualPlayLevelRewards() {
    AdjustRewardsBasedOnPlayerLevel();
    if (_potentialRewards.empty()) return;
    const size_t index = PickRewardIndex(_potentialRewardsPercentage, engine::Random::Global().Value());
    const std::vector<Reward> won = {_potentialRewards[index]};
    // The index counts in the filtered list. If only infinite lives and shockwave are left,
    // shockwave becomes PlayLevelRewards1, though it stands at index 3 in the built-in list.
    const std::string product = kPlayLevelRewards + std::to_string(index);
    // Claimed before the popup and the event, which are skipped when their managers are absent, so
    // the claim does not depend on them.
    KShopController::ClaimRewards(won, product, kPlayLevelRewards);
    if (auto* popups = Popups())
        popups->ShowPopupNow(PopupType::PopupDeepLinkReward,
                             {won, false, std::string(kPlayLevelRewards), std::string("well_done")});
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvReward(product, kPlayLevelRewards, pipeline->GetGroupId("", -1)));
}

namespace {

// The candidates a player of `passed` levels has met: infinite lives always, the others from
// their tutorial's level on.
void FilterByPlayerLevel(std::vector<Reward>& rewards, std::vector<int32_t>& weights, int32_t passed) {
    const auto& unlockLevels = KGameSettingsTables::TutorialLevelPerRewardType();
    std::vector<Reward> keptRewards;
    std::vector<int32_t> keptWeights;
    // The shorter length keeps both subscripts in range should the lists differ.
    const size_t count = std::min(rewards.size(), weights.size());
    for (size_t i = 0; i < count; ++i) {
        const Reward& reward = rewards[i];
        auto unlock = unlockLevels.find(reward.type);
        // Apart from infinite lives, a type missing from the table is dropped. An unlock level of
        // 12 keeps the reward at 12 passed levels and drops it at 11.
        const bool kept = reward.type == RewardType::infinity_lives ||
                          (unlock != unlockLevels.end() && passed >= unlock->second);
        if (!kept) continue;
        keptRewards.push_back(reward);
        keptWeights.push_back(weights[i]);
    }
    // Both lists are replaced together, so an index still names a reward and its own weight.
    rewards = std::move(keptRewards);
    weights = std::move(keptWeights);
}

}  // namespace

// Narrows the members themselves, not copies; the full candidate list returns when
// ReadConfiguration runs again.
void Homescreen::AdjustRewardsBasedOnPlayerLevel() {
    const int32_t passed = KPlayer::GetLevelScoresCount();
    FilterByPlayerLevel(_potentialRewards, _potentialRewardsPercentage, passed);
    if (!_potentialRewards.empty()) return;
    // Nothing this player has met: the shipped candidates, which always keep infinite lives.
    LogUnusableConfiguration("no reward of PotentialRewards is open at " + std::to_string(passed) + " passed levels");
    HomescreenConfigData defaults = HomescreenConfigData::Create();
    // Only the candidates fall back; _levelsNeededForReward keeps the configured row length.
    _potentialRewards = std::move(defaults.PotentialRewards);
    _potentialRewardsPercentage = std::move(defaults.PotentialRewardsPercentage);
    FilterByPlayerLevel(_potentialRewards, _potentialRewardsPercentage, passed);
}
