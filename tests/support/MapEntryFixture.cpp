/*
 * Adds to the map scene the features that can open popups on entry, and turns the popup stack into
 * names a test can compare. The constructor copies the skins, clears the features and makes sure a
 * live-ops service exists; the test then sets the features it wants and calls the inherited
 * Arrive. Stack looks without changing anything, while SeenInOrder empties the stack as it goes.
 */
#include "support/MapEntryFixture.h"
#include "SourceDirs.h"

#include <any>
#include <filesystem>

#include "engine/Engine.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/chests/TreasureChest.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "garden/KPopupGetPotion.h"
#include "garden/KSceneGarden.h"
#include "integrations/KDeepLinksController.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "social/lives/KPopupFacebookFriends.h"
#include "social/tribes/Tribes.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// Called from constructor and destructor alike, since these values are class-wide and one left set
// could open a popup in another test's map.
void ResetFeatures() {
    KDeepLinksController::ResetForTests();
    StarChest::ResetForTests();
    CharmedChest::ResetForTests();
    TreasureChest::ResetForTests();
    KSceneGarden::isFirstStarsCollected = false;
    KPopupFacebookFriends::ShouldShowAnswerRequests = false;
    Tribes::Instance().MyTribe.reset();
    KPlayer::RankingEvent.reset();
    KPlayer::showDialogueStart = false;
    KPlayer::starsCollected = 0;
    KPlayer::prevStarsCollected = 0;
}

}  // namespace

void MapEntryTestBase::CopyShipped(const std::string& relative) {
    const fs::path from = fs::path(MARBLE_ASSETS_DIR) / relative;
    const fs::path to = fs::path(engine::Paths::AssetsFolder()) / relative;
    fs::create_directories(to.parent_path());
    // Works for a single file and for a whole folder, and replaces copies already there.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

MapEntryTestBase::MapEntryTestBase(bool offscreen) : MapSceneTestBase(offscreen) {
    // The skins name the chests' and the ticket's templates.
    CopyShipped("Resources/Skins");
    CopyShipped("Animations/TreasureChestOnPin.json");
    // A skin cached before the files were copied must not be used in their place.
    KPlayer::ClearCachedSkin();
    KPopupGetPotion::RegisterTemplate();
    ResetFeatures();
    // A service that already exists is reused, so there are not two of them.
    if (!LiveOpsService::Instance()) {
        engine::GameObject* object = engine::GameObject::Create("LiveOpsService");
        engine::GameObject::DontDestroyOnLoad(object);
        object->AddComponent<LiveOpsService>();
    }
    liveOps = LiveOpsService::Instance();
}

MapEntryTestBase::~MapEntryTestBase() {
    // The service may be older than this fixture, so its ticket and offers are cleared by hand
    // instead of being left to its destruction.
    if (liveOps) {
        liveOps->seasonalTicket.reset();
        SeasonalTicket::ResetForTests();
        liveOps->offers.clear();
    }
    ResetFeatures();
}

std::string MapEntryTestBase::Describe(const KSingletonePopupController::PopupStackElement& element) {
    std::string text(KSingletonePopupController::PopupTypeName(element.type));
    // The level is parameter 0 of a level start and parameter 1 of a map chest. Other types get
    // index 9, which fails the size check below for lists of up to nine parameters, so the name
    // stands alone. The pointer form of any_cast gives null for a value that is not an int32_t,
    // and the name is again left bare.
    const size_t levelAt = element.type == PopupType::PopupLevelPlay ? 0 : element.type == PopupType::PopupChestMap ? 1 : 9;
    if (levelAt < element.param.size())
        if (const auto* level = std::any_cast<int32_t>(&element.param[levelAt])) text += ":" + std::to_string(*level);
    return text;
}

std::vector<std::string> MapEntryTestBase::Stack() const {
    std::vector<std::string> types;
    for (const auto& element : popups->popupStack.elements()) types.push_back(Describe(*element));
    return types;
}

void MapEntryTestBase::CloseTop() {
    popups->HidePopup();
    Frames(3);
}

std::vector<std::string> MapEntryTestBase::SeenInOrder() {
    std::vector<std::string> seen;
    // The limit of 40 ends the loop when a popup does not close or keeps coming back. Popups
    // opened during CloseTop's frames are met in later rounds, and one still on top is named
    // again.
    for (int i = 0; i < 40 && popups->popupStack.Count() > 0; ++i) {
        if (auto top = popups->popupStack.Top()) seen.push_back(Describe(*top));
        CloseTop();
    }
    return seen;
}

}  // namespace testsupport
