/*
 * Changes the player's state directly from debug buttons and text fields, bypassing normal play.
 * CreateItems binds labels to static methods or short lambdas that write to KPlayer, KPlayerPrefs,
 * LegacyHandler and the event data. Typed text is parsed before anything is written, so text that
 * is not a number leaves the state as it was. Only the two gold vault actions ask KSaveLoad for a
 * save here; the others rely on whatever the setters they call do.
 */
#include "devtools/menus/UserDebugMenu.h"

#include <memory>

#include "devtools/menus/DebugMenuSupport.h"
#include "events/skins/PlayerSkinData.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/KGameSettings.h"
#include "foundation/LegacyHandler.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "foundation/TypeLoaderExtensions.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/boosters/PreLevelBoosterType.h"
#include "player/GoldVaultState.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

// Registers the menu during static initialisation; the value itself carries no meaning.
const bool registered = TypeLoaderExtensions::Register<UserDebugMenu, IDebugMenu>();

using namespace DebugMenuSupport;
using PopupType = KSingletonePopupController::PopupType;

// With later false the popup goes through ShowPopupNext instead of ShowPopupLater. Without a popup
// controller the press does nothing.
void Open(PopupType type, bool later, bool newRoot) {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    if (later)
        popups->ShowPopupLater(type, {}, newRoot);
    else
        popups->ShowPopupNext(type, {}, newRoot);
}

}  // namespace

void UserDebugMenu::SetPotions(const std::string& text) {
    const auto n = ParseInt(text);
    // Unreadable text is dropped silently here, whereas SetSegmentation answers it with a popup.
    if (!n) return;
    KPlayer::SetInfinityLivesPlay(2000, "");
    KPlayer::SetPlayerPotions(*n);
    Info(Mode::LaterNew, "Garden Potions", "Potions: " + std::to_string(*n), InfoType::GOOD);
}

void UserDebugMenu::SetSegmentation(const std::string& text) {
    const auto n = ParseInt(text);
    // Accepts 0 to 5 with both ends included: 5 passes, while 6 and -1 are refused. The empty case
    // is tested first so that n is dereferenced only when it holds a number.
    if (!n || *n < 0 || *n > 5) {
        Info(Mode::LaterNew, "Kreativan naslov", "segment mora biti 0>=segment>=5", InfoType::BAD);
        return;
    }
    KPlayer::segmentationOld = *n;
    Info(Mode::LaterNew, "Kreativan naslov", "Promenio si segmentizaciju u " + std::to_string(*n), InfoType::GOOD);
}

void UserDebugMenu::ZeroLives() {
    // One timestamp serves both fields, so the end of the infinite lives and the last-lives time
    // agree exactly.
    const std::string now = TimeConverter::ToStoredText(TimeProvider::Current().Now());
    // Zeroing the count alone would leave a running period of infinite lives in force, so that
    // period is ended now as well.
    KPlayer::infinityLivesEndTime = now;
    KPlayer::SetPlayerLives(0);
    // Written after SetPlayerLives, so this value stands whatever the setter does with the field.
    KPlayer::last5LivesTime = now;
}

void UserDebugMenu::AddAllRazoRaviver() {
    const RazoRaviver* event = RazoRaviver::Current();
    if (!event) return;
    // Before the start-up loaded the beasts, the device's copy is the one to add to.
    if (!RazoRaviver::GetBeastData()) RazoRaviver::SetBeastData(RazoRaviver::GetBeastDataLocal());
    // Taken after the fallback above, because SetBeastData may have just replaced the data this
    // refers to.
    Beastiary& beastiary = RazoRaviver::GetBeastData()->beastiary;
    // Each beast is a copy, so raising it to Adult leaves the event's own list unchanged.
    for (RazoRaviverBeast beast : event->GetAvailableBeasts()) {
        beast.evolutionStage = EvolutionStage::Adult;
        beastiary.AddBeast(beast, false);
    }
}

void UserDebugMenu::ZeroPlayerBoosters() {
    // Removes boosters by adding the negated count: with 4 owned the update is -4, leaving 0. The
    // loop covers types 1 to 6.
    for (int32_t i = 1; i <= 6; ++i)
        KPlayer::UpdatePlayerBoosters(i, -KPlayer::GetPlayerBoostersNumber(i), KMetaData::CurrentLevel(), "DebugTool");
    // Timed boosters are not part of those counts and have to be cleared separately.
    KPlayer::ClearInfinitePreLevelBoosters();
}

void UserDebugMenu::ToggleBlockGarden() {
    // The old value is kept because the message describes the change: true before means the garden
    // has just been unblocked.
    const bool wasSet = LegacyHandler::BlockGarden;
    LegacyHandler::BlockGarden = !wasSet;
    Info(Mode::OverOld, "LegacyHandler", wasSet ? "Garden unblocked" : "Garden blocked", InfoType::INFO);
}

void UserDebugMenu::ToggleBlockPotions() {
    const bool wasSet = LegacyHandler::BlockPotions;
    LegacyHandler::BlockPotions = !wasSet;
    Info(Mode::OverOld, "LegacyHandler", wasSet ? "Potions unblocked" : "Potions blocked", InfoType::INFO);
}

// State and progress are written before SaveData so that the save picks them up; the purchased
// flag is cleared so the vault counts as unbought.
void UserDebugMenu::EmptyGoldVault() {
    KPlayerPrefs::SetGoldVaultPurchased(false);
    KPlayer::goldVaultState = GoldVaultState::Ready;
    KPlayer::goldVaultProgress = 0;
    KSaveLoad::SaveData("Empty Gold Vault", std::nullopt);
}

// Progress jumps to the full limit while the state is set to Progressing; nothing here moves it on
// to a later state.
void UserDebugMenu::FillGoldVault() {
    KPlayerPrefs::SetGoldVaultPurchased(false);
    KPlayer::goldVaultState = GoldVaultState::Progressing;
    KPlayer::goldVaultProgress = KGameSettings::goldVaultFullLimit;
    KSaveLoad::SaveData("Fill Gold Vault", std::nullopt);
}

DebugItemList UserDebugMenu::CreateItems() {
    (void)registered;
    // Items given this list are tied to kPlay. Those without it take Button's default.
    const std::vector<std::string> play{kPlay};
    return {
        Button("Set Level", [] { Open(PopupType::PopupLevelSetter, true, true); }, play),
        Button("Set Gold", [] { Open(PopupType::PopupGoldSetter, true, false); }, play),
        std::make_shared<DebugInputData>("Potions Garden", &UserDebugMenu::SetPotions, std::nullopt, play),
        std::make_shared<DebugInputData>("Segmentation", &UserDebugMenu::SetSegmentation, std::nullopt, play),
        Button("0 lives", &UserDebugMenu::ZeroLives, play),
        Button("Unlock All Skins",
               [] {
                   // Walks the whole skin table and rewards each id, with "Debug" passed along as
                   // the source.
                   for (const auto& [id, skin] : PlayerSkinData::ExistingSkins())
                       PlayerSkinData::SkinData().AddSkinReward(id, "Debug");
               },
               play),
        Button("Add All RazoRaviver", &UserDebugMenu::AddAllRazoRaviver, play),
        Button("ZeroPlayerBoosters", &UserDebugMenu::ZeroPlayerBoosters),
        Button("Boosters+10min",
               [] {
                   // The duration is in seconds: 600 is the ten minutes named on the label.
                   for (auto type : {PreLevelBoosterType::ChakraCharge, PreLevelBoosterType::MineField,
                                     PreLevelBoosterType::RainbowRush})
                       KPlayer::SetInfinitePreLevelBooster(type, 600, "Debug");
               }),
        Button("User Info", [] { Open(PopupType::PopupUserDebugInfo, false, false); }, play),
        Button("ToggleBlockGarden", &UserDebugMenu::ToggleBlockGarden),
        Button("ToggleBlockPotions", &UserDebugMenu::ToggleBlockPotions),
        Button("Empty Gold Vault", &UserDebugMenu::EmptyGoldVault, play),
        Button("Fill Gold Vault", &UserDebugMenu::FillGoldVault, play),
    };
}
