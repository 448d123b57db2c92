/*
 * Pays out the chest of one arena level as soon as the popup opens, and leaves only the closing to
 * the claim button. OnShow checks the position against the scene's record, grants and lists the
 * rewards, empties the chest and saves the record. Claim starts the closing animation, whose Hide
 * event, registered in Awake, takes the popup away. The scene's waitForClaimReward is raised in
 * OnShow and lowered in Hide. _rarevReleased tells Hide that the last level's chest was opened, so
 * that it loads the map.
 */
#include "ranking/KPopupArenaChest.h"

#include <cmath>
#include <exception>

#include "analytics/EvEventEnded.h"
#include "analytics/EvReward.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Placement.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KMetaData.h"
#include "liveops/KTCRewardItem.h"
#include "player/KPlayer.h"
#include "ranking/KArenaPins.h"
#include "ranking/KSceneArena.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/KSkin.h"
#include "shell/ui/KSkinEvent.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using TCT = KArenaData::TCTtype;

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupArenaChest>(root);
    PlainPopupPanel look;
    look.size = {480, 560};
    look.colour = engine::Color::FromRGBA8(70, 45, 30);
    look.lines = {{"Title", 34, -50, 60}};
    // The button gets no action here; OnShow adds it once it has found a chest to open.
    look.buttons = {{"ClaimButton", KLocalization::Get("claim"), 0, 200, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("arena_chest_title"));
    popup->claimButton = parts.buttons[0];
    // Both slots take the same place on the panel, so switching between them changes the chest's
    // look without moving it.
    for (const char* name : {"OpenRoot", "ClosedRoot"}) {
        GameObject* slot = engine::CreatePlaced(parts.panel, name, {0.5f, 1}, {160, 120}, {0, -150});
        (std::string(name) == "OpenRoot" ? popup->openRoot : popup->closedRoot) = slot->handle();
    }
    GameObject* rewards = engine::CreatePlaced(parts.panel, "RewardRoot", {0.5f, 1}, {420, 200}, {0, -250});
    auto* grid = rewards->AddComponent<engine::VerticalLayoutGroup>();
    grid->spacing = 6;
    popup->rewardRoot = rewards->handle();
    popup->animator = PopupText::DefaultAnimator(root, "ArenaChest");
}

// The chest's look inside the popup: large, its lid shut or raised.
void BuildChestLook(GameObject& root, TCT type, bool open) {
    engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {140, 110}, {0, 0});
    const engine::Color body = type == TCT::GOLD     ? engine::Color::FromRGBA8(245, 200, 50)
                               : type == TCT::SILVER ? engine::Color::FromRGBA8(200, 205, 215)
                                                     : engine::Color::FromRGBA8(160, 100, 45);
    GameObject* box = engine::DefaultControls::CreateImage(&root, "Box", {130, 80}, body);
    box->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -12});
    GameObject* lid = engine::DefaultControls::CreateImage(&root, "Lid", {136, 30}, body);
    // The shut lid, 30 high and centred at 36, spans 21 to 51 and overlaps the box, whose top is
    // at -12 + 40 = 28. Raised to 52 it spans 37 to 67 and leaves a gap of 9, which the glow, from
    // 6 to 46, fills.
    lid->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, open ? 52.f : 36.f});
    if (open) {
        GameObject* glow = engine::DefaultControls::CreateImage(&root, "Glow", {100, 40},
                                                                engine::Color::FromRGBA8(255, 250, 200));
        glow->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        glow->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 26});
    }
}

}  // namespace

void KPopupArenaChest::RegisterTemplate() {
    engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupArenaChest)), Build);
    for (TCT type : {TCT::WOOD, TCT::SILVER, TCT::GOLD}) {
        // The type is captured by value because the builder runs later, when the loop variable is
        // gone.
        engine::Templates::Register(KArenaPins::ChestKey("ArenaOpenChest", type),
                                    [type](GameObject& root) { BuildChestLook(root, type, true); });
        engine::Templates::Register(KArenaPins::ChestKey("ArenaClosedChest", type),
                                    [type](GameObject& root) { BuildChestLook(root, type, false); });
    }
}

void KPopupArenaChest::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
    engine::AnimationEvents::Register(*this, "PlaySoundFile",
                                      [this](const engine::AnimationEvent& event) { PlaySoundFile(event.stringParameter); });
}

// Superstorm, thunderbolt and shockwave go in as boosters 1, 2 and 3; a type without a case adds
// nothing here.
void KPopupArenaChest::Grant(const Reward& reward, TCT chest) {
    const int32_t level = KMetaData::CurrentLevel();
    switch (reward.type) {
        case RewardType::superstorm: KPlayer::UpdatePlayerBoosters(1, reward.amount, level, "ArenaChallenge", false); break;
        case RewardType::thunderbolt: KPlayer::UpdatePlayerBoosters(2, reward.amount, level, "ArenaChallenge", false); break;
        case RewardType::shockwave: KPlayer::UpdatePlayerBoosters(3, reward.amount, level, "ArenaChallenge", false); break;
        case RewardType::potion: KPlayer::AddPlayerPotions(reward.amount, "ArenaChallenge"); break;
        // Infinite lives go through KPlayer for a gold chest and through KArenaData for the
        // others. Both take the amount times 60, so an amount of 30 is passed on as 1800.
        case RewardType::infinity_lives:
            if (chest == TCT::GOLD)
                KPlayer::SetInfinityLivesPlay(reward.amount * 60, "ArenaChallenge");
            else
                KArenaData::SetInfinityLivesPlay(reward.amount * 60);
            break;
        default: break;
    }
}

void KPopupArenaChest::OnShow(const Parameters& params) {
    // Starts at -1 so that a position that was never filled in fails the check below.
    int32_t position = -1;
    Extensions::TryGetElementAtIndex(params, 0, position);
    KSceneArena* scene = KSceneArena::instance.get();
    // Each test relies on the ones before it: the cast needs a position that isn't negative, and
    // the index needs one inside the list. With 5 levels, 0 to 4 can pass and 5 is refused. The
    // error path leaves before anything is granted and before waitForClaimReward is raised.
    if (!scene || position < 0 || static_cast<size_t>(position) >= scene->arenaData.arenaLevels.size() ||
        !scene->arenaData.arenaLevels[static_cast<size_t>(position)].treasureChest) {
        engine::Log::Error("The arena's chest popup has no chest at position " + std::to_string(position));
        if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
        return;
    }
    // A reference into the scene's own record, as is the chest taken from it, so emptying the
    // chest below changes what gets saved.
    KArenaData& record = scene->arenaData;
    auto& chest = *record.arenaLevels[static_cast<size_t>(position)].treasureChest;
    const TCT type = chest.tcType;
    if (engine::Button* claim = claimButton.get())
        claim->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupArenaChest::Claim));
    const std::optional<KSkin> skin = KPlayer::GetSkin(record.IsMarbleChallenge() ? KSkinEvent::Challenge : KSkinEvent::Arena);
    if (skin) {
        if (GameObject* open = openRoot.get()) engine::Templates::Instantiate(skin->GetTemplate(KArenaPins::ChestKey("OpenChest", type)), open);
        if (GameObject* closed = closedRoot.get())
            engine::Templates::Instantiate(skin->GetTemplate(KArenaPins::ChestKey("ClosedChest", type)), closed);
    }
    if (GameObject* closed = closedRoot.get()) closed->SetActive(false);
    scene->waitForClaimReward = true;

    // A standard exception from these events is logged and dropped, so it can't stop the grants
    // that follow. Positions count from 0 and the events from 1: position 2 is reported as 3.
    try {
        if (auto* hub = KAnalyticsController::Instance()) hub->EvChestOpen(position + 1, scene->levelsCompleted(), record.version);
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(FHAnalytics::EvReward(std::to_string(position + 1), "ChestOpen", pipeline->GetGroupId("", -1)));
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("The chest's analytics failed: ") + error.what());
    }

    for (const Reward& reward : chest.rewardItems.value_or(std::vector<Reward>{})) {
        if (type == TCT::GOLD && reward.type == RewardType::infinity_lives) KArenaData::arenaPlaying = false;
        if (GameObject* root = rewardRoot.get())
            if (GameObject* row = engine::Templates::Instantiate(KTCRewardItem::TemplateName, root))
                if (auto* item = row->GetComponent<KTCRewardItem>()) item->SetRewardItemData(reward);
        Grant(reward, type);
    }
    // Marks the chest as paid: with the list gone from the record, showing the same chest again
    // grants nothing.
    chest.rewardItems.reset();
    // The last level's chest ends the arena by making the version negative: 7 becomes -7, -7 stays
    // as it is, and 0, which has no sign to change, becomes -1.
    if (static_cast<size_t>(position) + 1 == record.arenaLevels.size()) {
        _rarevReleased = true;
        record.version = record.version == 0 ? -1 : -std::abs(record.version);
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(FHAnalytics::EvEventEnded("Arena", record.arenaLevels.size() > 3 ? "DeviRoVozuvirorid" : "MarbleChallenge",
                                                         record.isUserJourney, "", 0, 0, 0, pipeline->GetGroupId("", -1), 0));
    }
    // Saved last, so that one write carries both the emptied chest and the changed version.
    KArenaData::SetArenaDataOnDevice(record);
    if (engine::Animator* a = animator.get()) a->Play("ArenaChest_in", -1, 0);
}

void KPopupArenaChest::Claim() {
    // A second tap would start the closing animation over.
    if (claimed_) return;
    claimed_ = true;
    // The clip brings the Hide event. Without an animator no event would come, so the popup closes
    // at once.
    if (engine::Animator* a = animator.get())
        a->Play("ArenaChest_Out", -1, 0);
    else
        Hide();
}

void KPopupArenaChest::PlaySoundFile(const std::string& name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name, 1, 1);
}

void KPopupArenaChest::Hide() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
    if (KSceneArena* scene = KSceneArena::instance.get()) scene->waitForClaimReward = false;
    // The arena is finished: its result waits on the map.
    if (_rarevReleased) engine::SceneManager::LoadScene("SceneMap");
}
