/*
 * Pays out one reached treasure chest at a time. OnShow finds the first unclaimed chest the player
 * has reached, Sequence opens it and lists its rewards, and the claim button starts the exit. The
 * payment itself waits for Hide, which the exit clip calls through its event. A claimed chest is
 * marked by negating its levelsPassRequired, and the sign is what the methods here use to tell
 * claimed chests from open ones. Chest numbers start at 1, as on the map.
 */
#include "events/chests/KPopupTresureChestsReward.h"

#include <algorithm>

#include "analytics/EvReward.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Placement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "events/chests/ChestPopupArt.h"
#include "events/chests/TreasureChest.h"
#include "foundation/KLocalization.h"
#include "liveops/KTCRewardItem.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/KSkin.h"
#include "shop/KShopController.h"

void KPopupTresureChestsReward::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

// Returns 0 without a map or map chests, so every chest number, being at least 1, then counts as
// beyond the map.
int32_t KPopupTresureChestsReward::HighestMapChest() const {
    KSceneMap* map = KSceneMap::instance.get();
    if (!map || map->listOfTCInMap.empty()) return 0;
    // The map is ordered by chest number, so its last key is the highest.
    return map->listOfTCInMap.rbegin()->first;
}

engine::GameObject* KPopupTresureChestsReward::MapChest(int32_t number) const {
    KSceneMap* map = KSceneMap::instance.get();
    if (!map) return nullptr;
    auto it = map->listOfTCInMap.find(number);
    return it != map->listOfTCInMap.end() ? it->second.get() : nullptr;
}

// Applies the same test as the loop in OnShow, so both settle on the same chest while the data is
// unchanged. The pointer goes into data and must not be kept once data is replaced.
const TCReward* KPopupTresureChestsReward::FirstReachedChest() const {
    if (!data) return nullptr;
    for (const TCReward& chest : data->chests)
        if (chest.levelsPassRequired > 0 && chest.levelsPassRequired <= levelsWithScores_) return &chest;
    return nullptr;
}

void KPopupTresureChestsReward::MarkEveryChestClaimed() {
    if (!data) return;
    // Flips only thresholds that are not negative, so chests already claimed keep their mark: -5,
    // 10, 20 becomes -5, -10, -20.
    for (TCReward& chest : data->chests)
        if (chest.levelsPassRequired >= 0) chest.levelsPassRequired = -chest.levelsPassRequired;
    TreasureChest::Instance().SetEventData(*data);
}

void KPopupTresureChestsReward::OnShow(const Parameters&) {
    data = TreasureChest::Instance().GetEventData();
    levelsWithScores_ = KPlayer::GetLevelScoresCount();
    if (!data || data->chests.empty()) {
        // Not on the stack yet while it is being shown.
        StartCoroutine(CloseNextFrame());
        return;
    }
    if (auto* b = claimButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupTresureChestsReward::OnClaimClicked));
    }
    // Skips claimed and unreached chests. With thresholds -5, 10, 20 and 12 scored levels it stops
    // at 2; with 8 levels none fits and it ends at 4, one past the count.
    myRewardIndex = 1;
    const int32_t count = static_cast<int32_t>(data->chests.size());
    while (myRewardIndex <= count) {
        const int32_t required = data->chests[static_cast<size_t>(myRewardIndex - 1)].levelsPassRequired;
        if (required > 0 && required <= levelsWithScores_) break;
        ++myRewardIndex;
    }
    if (myRewardIndex > HighestMapChest()) {
        MarkEveryChestClaimed();
        return;
    }
    // Prepares the chest on the map for the popup; Close plays the matching ChestPostPopup on it.
    if (engine::GameObject* onMap = MapChest(myRewardIndex))
        if (auto* a = onMap->GetComponentInChildren<engine::Animator>()) a->Play("ChestPrePopup", -1, 0);
    // The first chest is wood, the last gold and those between metal, so three chests give one of
    // each.
    const char* key = myRewardIndex == 1 ? "WoodChest" : myRewardIndex == count ? "GoldChest" : "MetalChest";
    const std::optional<KSkin> skin = KPlayer::GetSkin(KSkinEvent::TreasureChests);
    const std::string name = skin ? skin->GetTemplate(key) : std::string();
    engine::GameObject* root = chestRoot.get();
    // Without a skin or a template name there is no chest model, which only logs a warning; the
    // rewards are still shown and paid.
    if (engine::GameObject* chest = root && !name.empty() ? engine::Templates::Instantiate(name, root) : nullptr) {
        if (auto* canvas = chest->GetComponent<engine::Canvas>()) engine::GameObject::Destroy(canvas);
        engine::PlaceAtKeepingPivot(chest, {0.5f, 0.5f}, {56, 48}, {0, 0});
        chest->transform().SetLocalScale({2.2f, 2.2f, 1});
        if (auto* a = chest->GetComponent<engine::Animator>()) chestAnimator = a->handle<engine::Animator>();
    } else {
        KDebug::LogWarning(std::string("KPopupTresureChestsReward: no chest template for ") + key);
    }
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    StartCoroutine(Sequence());
}

// Opens the chest after half a second and adds the rewards 0.8 seconds later, so the rows appear
// about 1.3 seconds after the popup is shown.
engine::Routine KPopupTresureChestsReward::Sequence() {
    co_await engine::WaitForSeconds(0.5f);
    if (auto* a = chestAnimator.get()) a->Play("ChestOpen", -1, 0);
    co_await engine::WaitForSeconds(0.8f);
    const TCReward* chest = FirstReachedChest();
    engine::GameObject* root = rewardsRoot.get();
    if (!chest || !root) co_return;
    // Registers the row template on first need, so this popup does not depend on another screen
    // having done it.
    if (!engine::Templates::Has(rewardTemplate)) KTCRewardItem::RegisterTemplate();
    for (const Reward& reward : chest->rewardItems)
        if (engine::GameObject* row = engine::Templates::Instantiate(rewardTemplate, root)) {
            if (auto* item = row->GetComponent<KTCRewardItem>()) item->SetRewardItemData(reward);
            rewardRows.push_back(row->handle());
        }
}

void KPopupTresureChestsReward::OnClaimClicked() {
    // Blocks a second press, which would start the closing coroutine again.
    if (auto* b = claimButton.get()) b->SetInteractable(false);
    if (auto* a = chestAnimator.get()) {
        a->SetSpeed(-1);
        a->Play("ChestOpen", -1, 0);
    }
    if (auto* group = fade.get()) engine::Tween::Fade(*group, 0, 0.2f);
    // Longer than the 0.2 second fade, so the fade has ended before the exit clip starts.
    StartCoroutine(CloseAfter(0.95f));
}

// Goes straight to Hide, since no clip was started that could call it. ClaimReward then finds no
// chests and pays nothing.
engine::Routine KPopupTresureChestsReward::CloseNextFrame() {
    co_await engine::NextFrame();
    Hide();
}

engine::Routine KPopupTresureChestsReward::CloseAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    Close();
}

// Does not remove the popup: it starts the exit clip, and that clip's Hide event pays and closes.
void KPopupTresureChestsReward::Close() {
    if (myRewardIndex > HighestMapChest()) {
        MarkEveryChestClaimed();
    } else if (engine::GameObject* onMap = MapChest(myRewardIndex)) {
        if (auto* a = onMap->GetComponentInChildren<engine::Animator>()) a->Play("ChestPostPopup", -1, 0);
    }
    if (auto* a = animator.get()) a->Play("PopupDefault_out", -1, 0);
}

// Drops gold only for a user journey; otherwise the full list is returned. It filters a copy, so
// the chest's stored rewards stay whole.
std::vector<Reward> KPopupTresureChestsReward::ExtractRewardsExcludingGold(const TCReward& chest) {
    std::vector<Reward> rewards = chest.rewardItems;
    const std::optional<TCData> stored = TreasureChest::Instance().GetEventData();
    if (stored && stored->workingData && stored->workingData->isUserJourney)
        std::erase_if(rewards, [](const Reward& r) { return r.type == RewardType::gold; });
    return rewards;
}

void KPopupTresureChestsReward::ClaimReward() {
    // The index may be one past the last chest when none was reached, and then nothing is paid.
    if (!data || data->chests.empty() || myRewardIndex < 1 ||
        myRewardIndex > static_cast<int32_t>(data->chests.size()))
        return;
    TCReward& chest = data->chests[static_cast<size_t>(myRewardIndex - 1)];
    // Covers the reports alone, so an error in the payment below is not swallowed here.
    try {
        const int32_t version = data->workingData ? data->workingData->version : 0;
        if (auto* analytics = KAnalyticsController::Instance())
            analytics->EvChestOpen(myRewardIndex, levelsWithScores_, version);
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(
                FHAnalytics::EvReward(std::to_string(myRewardIndex), "ChestOpen", pipeline->GetGroupId("", -1)));
    } catch (const std::exception& e) {
        // The player is paid whatever the report did.
        KDebug::LogWarning(std::string("KPopupTresureChestsReward: report failed: ") + e.what());
    }
    KShopController::ClaimRewards(ExtractRewardsExcludingGold(chest), "TresureChest", "TresureChest");
    // The test keeps a chest that is already marked from being flipped back: 10 becomes -10, but
    // -10 stays. The saved mark is what makes the next showing pass over this chest.
    if (chest.levelsPassRequired > 0) chest.levelsPassRequired = -chest.levelsPassRequired;
    TreasureChest::Instance().SetEventData(*data);
}

void KPopupTresureChestsReward::Hide() {
    if (done_) return;
    // Set before paying, so a repeated Hide event cannot pay the chest twice. The payment comes
    // before the manager is looked up and so does not depend on it.
    done_ = true;
    ClaimReward();
    if (auto* manager = KSingletonePopupController::Instance())
        manager->ClosePopupByType(KSingletonePopupController::PopupType::PopupTresureChestsReward);
}

void KPopupTresureChestsReward::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupTresureChestsReward)), [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupTresureChestsReward>(root);
            PlainPopupPanel look;
            look.size = {480, 600};
            look.colour = engine::Color::FromRGBA8(70, 45, 30);
            look.lines = {{"Title", 34, -45, 60}};
            look.buttons = {{"ButtonClaim", KLocalization::Get("claim"), 0, 200, nullptr}};
            const PlainPopupPanel::Parts parts = look.Build(root);
            if (auto* t = parts.lines[0].get()) t->SetText(KLocalization::Get("treasure_chest_reward_title"));
            popup->claimButton = parts.buttons[0];
            // Left empty here; OnShow puts in the chest model that fits the reward and the
            // player's skin.
            engine::GameObject* chestRoot = engine::GameObject::Create("ChestRoot", parts.panel);
            engine::PlaceAtKeepingPivot(chestRoot, {0.5f, 0.5f}, {140, 120}, {0, 120});
            popup->chestRoot = chestRoot->handle();
            // Sequence adds one row per reward, and the layout group stacks them.
            engine::GameObject* rewards = engine::GameObject::Create("Rewards", parts.panel);
            engine::PlaceAtKeepingPivot(rewards, {0.5f, 0.5f}, {300, 210}, {0, -90});
            auto* layout = rewards->AddComponent<engine::VerticalLayoutGroup>();
            layout->spacing = 6;
            popup->rewardsRoot = rewards->handle();
            // The group sits on the panel, so the claim fade covers the title, chest, rewards and
            // button together.
            popup->fade = parts.panel->AddComponent<engine::CanvasGroup>()->handle<engine::CanvasGroup>();
            popup->animator = PopupText::DefaultAnimator(root, "ChestPopup");
        });
}
