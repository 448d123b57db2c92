#include "LevelStart.h"

#include <string>

#include "liveops/chakrachamp/ChakraChampTemplates.h"
#include "liveops/colorchase/ColorChaseViews.h"
#include "liveops/flowerdash/FlowerDashViews.h"
#include "liveops/minesluckystreak/MinesLuckyStreakViews.h"
#include "liveops/ui/LiveOpsUITemplates.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "colorsort/scene/SceneAlchemistScene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/specials/KDragonfly.h"
#include "gameplay/specials/SpecialMarbleSeeds.h"
#include "levelflow/popups/KPopupExitLevel.h"
#include "levelflow/popups/KPopupLevelFailed.h"
#include "levelflow/popups/KPopupBuyBoosters.h"
#include "levelflow/popups/KPopupInfoBoosters.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "levelflow/popups/LevelEndBanners.h"
#include "levelflow/popups/OwlPopups.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "levelflow/popups/PopupExitLevelCurrency.h"
#include "levelflow/popups/PopupMasterLevelInfo.h"
#include "levelflow/popups/PopupSpecialLevel.h"
#include "levelflow/popups/PopupSpecialLevelComplete.h"
#include "levelflow/popups/PopupSpecialLevelShare.h"
#include "garden/KPopupGetPotion.h"
#include "map/quests/KPopupQuests.h"
#include "map/chapters/KPopupChapters.h"
#include "map/quests/ItemPreviewerDualGrid.h"
#include "map/quests/QuestPlacement.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "ranking/RankingPopupTemplates.h"
#include "ranking/KPopupMarbleChallengeQuit.h"
#include "player/KPlayer.h"
#include "shell/popups/ChestBase.h"
#include "shell/popups/ItemPreviewer.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/HomescreenRewardPin.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/ui/CustomToggleButton.h"
#include "shell/ui/FlipCounterDigit.h"
#include "shell/ui/Tooltip.h"
#include "shell/ui/TutorialBubble.h"
#include "gameplay/specials/shooters/GemAdButton.h"
#include "gameplay/specials/shooters/ItemView.h"
#include "gameplay/specials/shooters/ShooterRewardItem.h"
#include "shop/RewardItem.h"
#include "social/lives/KPopupFacebookFriends.h"
#include "social/lives/PopupMoreLives.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/network/KSigninWithApple.h"
#include "liveops/DailyPrizePopup.h"
#include "liveops/KDPRewardItem.h"
#include "liveops/PopupBirthdayGift.h"
#include "liveops/PopupSecretSantaGift.h"
#include "monthlypass/MonthlyPassTemplates.h"
#include "shop/PopupShopPurchase.h"

using namespace engine;

namespace {

constexpr const char* kLevelUnavailableScene = "LevelUnavailable";

// Why the last level asked for could not start, and the level to go on with instead (0: none).
std::string unavailableReason;
int32_t unavailableNext = 0;

GameObject* CenteredText(GameObject* canvas, const std::string& name, const std::string& text, float size,
                         Vector2 box, float y, Color colour = Color::White()) {
    GameObject* object = DefaultControls::CreateText(canvas, name, text, size, colour);
    auto* rt = object->GetComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(box);
    rt->SetAnchoredPosition({0, y});
    return object;
}

void BuildLevelUnavailable(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    DefaultControls::CreatePanel(canvas, "Background", Color::FromRGBA8(24, 28, 40));
    CenteredText(canvas, "Title", "This level cannot be played", 36, {500, 80}, 160);
    CenteredText(canvas, "Message", unavailableReason, 22, {480, 240}, 0, Color{0.85f, 0.88f, 1, 1});
    if (unavailableNext < 1) return;
    GameObject* button = DefaultControls::CreateButton(
        canvas, "ButtonContinue", "Play level " + std::to_string(unavailableNext), {260, 64});
    auto* rt = button->GetComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition({0, -200});
    button->GetComponent<Button>()->onClick.AddListener([] { StartLevelScene(unavailableNext); });
}

using PopupType = KSingletonePopupController::PopupType;

// The way home from a level: the level is broken off and the home screen loaded.
void GoHome() {
    if (KMain* main = KMain::Instance())
        main->IdiUMapu();
    else
        KSceneLoading::LoadScene(Homescreen::kSceneName);
}

// Where a placeholder leads once closed. A result popup's stand-in goes on the way that popup
// would: a won level on to its result, a lost one home. Any other leaves the level as it was,
// so closing a panel never costs the player.
void AfterPlaceholder(PopupType type) {
    if (SceneManager::ActiveSceneName() != KSceneGame::kSceneName) return;
    const bool won = KEndLevel::endGameCause == KEndLevel::EndGameCause::WIN;
    switch (type) {
        case PopupType::PopupLevelFailed:
        case PopupType::PopupLevelRewind:
            GoHome();
            return;
        case PopupType::PopupTimeIsUp:
        case PopupType::PopupDragonflyLevelCleared:
            if (!won)
                GoHome();
            else if (KMetaData::GetCurrentLevelType() == LevelType::TIMED)
                KSceneGame::OpenPopupLevelComplete();
            else
                KEndLevel::SetEndGameBallsEntering();
            return;
        default:
            break;
    }
    auto* popups = KSingletonePopupController::Instance();
    if (popups && popups->popupStack.Count() == 0) {
        KMain::isGamePaused.Set(KMain::PauseReason::PopupsOpen, false);
        KMain::isGamePaused.Set(KMain::PauseReason::Settings, false);
    }
}

}  // namespace

void EnsurePopupManager() {
    // The story dialogues hold the popups back, so they come with the popup manager.
    KDialogueManager::Ensure();
    if (KSingletonePopupController::Instance()) return;
    GameObject* object = GameObject::Create("PopupController");
    GameObject::DontDestroyOnLoad(object);
    object->AddComponent<KSingletonePopupController>();
}

void RegisterWidgetTemplates() {
    FlipCounterDigit::RegisterTemplate();
    CustomToggleButton::RegisterTemplate();
    Tooltip::RegisterTemplate();
    TutorialBubble::RegisterTemplate();
    RewardItem::RegisterTemplate();
    ShooterRewardItem::RegisterTemplate();
    ItemView::RegisterTemplate();
    GemAdButton::RegisterTemplate();
    ItemPreviewer::RegisterTemplate();
    ItemPreviewerDualGrid::RegisterTemplate();
    QuestPlacement::RegisterTemplate();
    ChestBase::RegisterTemplate();
    HomescreenRewardPin::RegisterTemplates();
    LiveOpsUITemplates::Register();
    ChakraChampTemplates::Register();
    FlowerDashTemplates::Register();
    RankingPopupTemplates::Register();
    MinesLuckyStreakTemplates::Register();
    ColorChaseTemplates::Register();
}

void RegisterLevelScenes() {
    KSceneGame::Register();
    KPopupLevelComplete::RegisterTemplate();
    KPopupLevelRewind::RegisterTemplate();
    KPopupTimeIsUp::RegisterTemplate();
    KPopupDragonflyLevelCleared::RegisterTemplate();
    PopupTutorial::RegisterTemplate();
    KPopupPlaceholder::Install();
    SystemPopups::RegisterTemplates();
    RegisterWidgetTemplates();
    MonthlyPass::View::MonthlyPassTemplates::Register();
    SceneManager::Register(kLevelUnavailableScene, BuildLevelUnavailable);
    KPopupPlaceholder::onClosed = AfterPlaceholder;
    KPopupLevelComplete::startLevel = [](int32_t level) { StartLevelScene(level); };
    // Where the level's ways out arrive, and the popup that leads into the next one.
    Homescreen::Register();
    KPopupLevelPlay::RegisterTemplate();
    KPopupChapters::RegisterTemplate();
    KPopupQuests::RegisterTemplate();
    KPopupGetPotion::RegisterTemplate();
    // The special levels' banners and the master levels' explanation.
    PopupSpecialLevel::RegisterTemplate();
    PopupSpecialLevelComplete::RegisterTemplate();
    PopupSpecialLevelShare::RegisterTemplate();
    PopupMasterLevelInfo::RegisterTemplate();
    // A lost level and the questions before leaving one.
    KPopupLevelFailed::RegisterTemplate();
    KPopupExitLevel::RegisterTemplate();
    PopupExitLevelCurrency::RegisterTemplate();
    KPopupMarbleChallengeQuit::RegisterTemplate();
    // The boosters' explanation and purchase, from the level and the level start popup.
    KPopupInfoBoosters::RegisterTemplate();
    KPopupBuyBoosters::RegisterTemplate();
    // The owl's notices on the map, the question-mark popup and the older tutorial card.
    OwlPopups::RegisterTemplates();
    KPopupLevelPlay::startLevel = [](int32_t level) { StartLevelScene(level); };
    // The colour-sort event's scenes, reached from the map and the home screen.
    SceneAlchemistScene::RegisterEventContent();
    // The friends popup of the map's lives buttons, and the Apple sign-in button of the settings.
    KPopupFacebookFriends::RegisterTemplate();
    // The lives popup of the lives counters, the level start and the lost level.
    PopupMoreLives::RegisterTemplate();
    KSigninWithApple::RegisterTemplate();
    // The tribe popups, also opened before the home screen's tribes page is built.
    Features::Tribe::Scripts::TribeMainScreen::RegisterTemplates();
    // The daily prize, the dated gifts and the reward popup that follows a grant.
    PopupShopPurchase::RegisterTemplate();
    DailyPrizePopup::RegisterTemplate();
    KDPRewardItem::RegisterTemplate();
    PopupBirthdayGift::RegisterTemplate();
    PopupWomensDayGift::RegisterTemplate();
    PopupSecretSantaGift::RegisterTemplate();
}

void StartLevelScene(std::optional<int32_t> asked) {
    EnsurePopupManager();
    const int32_t level = asked ? *asked : KMetaData::CurrentLevel();
    // Checked before the life is taken and before the level is remembered as the current one.
    if (auto playable = KMetaData::CheckLevelPlayable(level); !playable) {
        Log::Error(playable.error());
        unavailableReason = playable.error();
        const int32_t next = KMetaData::NextPlayableLevel();
        unavailableNext = next != level && KMetaData::CheckLevelPlayable(next) ? next : 0;
        KSceneLoading::LoadScene(kLevelUnavailableScene);
        return;
    }
    KMetaData::CurrentLevel(level);
    if (KPlayer::GetPlayerLives() <= 0) {
        // The home screen's play button offers more lives.
        Log::Info("No lives left: the level cannot start");
        KSceneLoading::LoadScene(Homescreen::kSceneName);
        return;
    }
    unavailableReason.clear();
    Log::Info("Starting level " + std::to_string(level));
    KSceneLoading::LoadScene(KSceneGame::kSceneName);
}

const std::string& LevelUnavailableReason() {
    return unavailableReason;
}

void SeedLevelRun(uint64_t seed) {
    engine::Random& chains = KChainOfChains::randomGenerator();  // made (once) before the seed
    engine::Random& dragonflies = KDragonfly::randomGenerator();
    // The special kinds' generators too (made, then set from the seed).
    SpecialMarbleSeeds::Reseed(seed);
    engine::Random::SetGlobalSeed(seed);
    chains = engine::Random(seed ^ 0x5EEDu);
    dragonflies = engine::Random(seed ^ 0xD7A6u);
}
