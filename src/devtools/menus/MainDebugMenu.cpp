/*
 * Builds a page of mixed shortcuts: popups, log sharing, the advertisement test suite, ball
 * removal and a skin chooser. Longer actions are static methods handed over as callbacks, while
 * the lambdas that need the popup controller or the analytics logger fetch it at the click and do
 * nothing when it is null. SkinOptions and ChooseSkin work as a pair: both read the list of
 * included skins from the game settings, so the row a developer picks can be mapped back to a
 * skin.
 */
#include "devtools/menus/MainDebugMenu.h"

#include <memory>

#include "analytics/misc/SnowPlowLogger.h"
#include "devtools/Logger.h"
#include "devtools/menus/DebugMenuSupport.h"
#include "devtools/menus/UtilsDebugMenu.h"
#include "engine/DateTime.h"
#include "events/legacy/PopupEventIntro.h"
#include "foundation/KGameSettings.h"
#include "foundation/KSpecialSkinEdition.h"
#include "foundation/Reward.h"
#include "foundation/TimeProvider.h"
#include "foundation/TypeLoaderExtensions.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "platform/RewardedAds.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupBase.h"
#include "shell/startup/KSceneLoading.h"

namespace {

const bool registered = TypeLoaderExtensions::Register<MainDebugMenu, IDebugMenu>();

using namespace DebugMenuSupport;
using PopupType = KSingletonePopupController::PopupType;

KSingletonePopupController* Popups() { return KSingletonePopupController::Instance(); }

}  // namespace

std::vector<std::string> MainDebugMenu::SkinOptions() {
    // The prompt takes row 0, which puts every skin one row after its place in the list: skins[0]
    // is row 1.
    std::vector<std::string> options{"SELECT SKIN"};
    for (const auto skin : KGameSettings::IncludedSkins()) options.emplace_back(KSpecialSkinEdition::Name(skin));
    return options;
}

void MainDebugMenu::ChooseSkin(int index) {
    const auto& skins = KGameSettings::IncludedSkins();
    // Row 0 is the prompt and is ignored. With three skins, rows 1 to 3 pass and 4 is refused
    // before it can index past the end.
    if (index < 1 || static_cast<size_t>(index) > skins.size()) return;
    // The order matters: the new skin is stored and the cached one dropped before the scene load
    // is requested, so the scene does not start from the old skin.
    KGameSettings::SetSkin(skins[static_cast<size_t>(index - 1)], false);
    KPlayer::ClearCachedSkin();
    KSceneLoading::LoadScene(kPlay);
}

void MainDebugMenu::LaunchAdsTestSuite() {
    // A false result means no suite was launched, and the developer is told so in a popup.
    if (!platform::RewardedAds().LaunchTestSuite())
        Info(Mode::LaterNew, "Ads test suite", kNoTestSuiteText, InfoType::INFO);
}

void MainDebugMenu::OpenDeepLinkReward() {
    // A fixed set of four rewards, one of each, lets the popup be checked without a real link.
    const std::vector<Reward> rewards{Reward(RewardType::shockwave, 1), Reward(RewardType::MineField, 1),
                                      Reward(RewardType::ChakraCharge, 1), Reward(RewardType::RainbowRush, 1)};
    if (auto* popups = Popups())
        popups->ShowPopupNow(PopupType::PopupDeepLinkReward, {rewards, true, std::string("test"), 1}, false);
}

DebugItemList MainDebugMenu::CreateItems() {
    (void)registered;
    // Buttons given no list, such as "TestIntro", appear in every scene.
    const std::vector<std::string> play{kPlay}, game{kGame}, mapHome{kMap, kHome}, home{kHome};
    return {
        std::make_shared<DebugButtonData>(
            "Back",
            [] {
                if (auto* popups = Popups()) popups->BackButtonClicked();
            },
            engine::Color(1, 0.6745098f, 0.10980392f, 1)),
        Button("TestIntro",
               [] {
                   PopupEventIntro::ShowPopupIntro(KSkinEvent::Alchemist, TimeProvider::Current().Now().AddHours(1),
                                                   [](PopupBase& popup) { popup.Hide(); });
               }),
        Button("TestFail", [] { PopupEventIntro::ShowPopupEventFailed(KSkinEvent::Alchemist); }),
        Button("Destroy Balls", [] { KBallsDestroyer::DestroyAllBalls(); }, game),
        Button("Share analytics log",
               [] {
                   if (auto* logger = Misc::SnowPlowLogger::Instance()) logger->ShareFile();
               }),
        Button("PLB settings",
               [] {
                   if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::PopupPreLevelSettings, {}, false);
               },
               play),
        Button("See logs", &UtilsDebugMenu::SeeLogs, mapHome),
        Button("Share Logs", [] { Logger::ShareFile(); }, mapHome),
        Button("Launch IronSource test suite", &MainDebugMenu::LaunchAdsTestSuite, play),
        Button("popupGift",
               [] {
                   if (auto* popups = Popups()) popups->ShowPopupNext(PopupType::PopupWomensDayGift, {}, false);
               },
               home),
        Button("DeepLinkReward", &MainDebugMenu::OpenDeepLinkReward, mapHome),
        std::make_shared<DebugDropDownData>(SkinOptions(), &MainDebugMenu::ChooseSkin, 0, std::nullopt, play),
    };
}
