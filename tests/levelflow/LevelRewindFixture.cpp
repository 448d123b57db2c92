/*
 * Sets up a level that can be lost on demand and gives tests a way to read and press whatever
 * popup is on top. The constructor swaps the network probe, the rewarded videos and the backend
 * for local fakes, and the destructor puts the saved addresses and limits back. A test usually
 * picks a level and gold amount first, then loses the level, then works on the offer by element
 * name. The lookups go through the popup stack anew on each call, so they follow the top popup as
 * it changes.
 */
#include "LevelRewindFixture.h"

#include <functional>
#include <map>

#include "backend/api/KDBWebService.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/ABTestingController.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/LevelEndBanners.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shop/AdsManager.h"
#include "shop/offers/RewindOffer.h"
#include "support/PathFixtures.h"

namespace testsupport {

namespace {

// Searches depth first and returns the first match in child order. The starting object itself is
// not compared, and inactive children are searched too.
engine::GameObject* FindDescendant(engine::GameObject& object, const std::string& name) {
    for (const auto& child : object.children()) {
        if (child->name() == name) return child.get();
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

LevelRewindTest::LevelRewindTest()
    : savedUrl_(KDBWebService::webServiceUrl),
      savedDebugUrl_(KDBWebService::debugWebServiceUrl),
      savedGoldLimit_(KDBWebService::goldSyncTimeLimit) {
    // The shop, the loading and the info popups are plain panels here.
    KPopupPlaceholder::Install();
    KPopupLevelRewind::RegisterTemplate();
    KPopupTimeIsUp::RegisterTemplate();
    KPopupDragonflyLevelCleared::RegisterTemplate();
    KPopupLevelRewind::accidentalClickCounter = 0;
    RewindOffer::IsFreeRewindReady = false;
    ABTestingController::ResetForTests();
    KLevelBalanceSystem::ResetForTests();
    KDebug::isKumbaDebugActive = false;
    KDebug::isLocalServerTestingActive = false;

    auto probe = std::make_unique<platform::FakeConnectivityProbe>();
    // The raw pointer lets tests steer the fake after ownership has moved. The destructor installs
    // null in its place, so it must not be used beyond that.
    network = probe.get();
    platform::InstallConnectivityProbe(std::move(probe));
    auto fakeAds = std::make_unique<platform::FakeRewardedAds>();
    ads = fakeAds.get();
    platform::InstallRewardedAds(std::move(fakeAds));
    // The flag is set after Init, so it holds whatever Init does to it.
    if (AdsManager* manager = AdsManager::Instance()) {
        manager->Init();
        manager->adsAvailable = true;
    }

    KDBWebService::SetTransport(nullptr);
    // Both addresses point to the local backend, so requests end up there whichever of the two is
    // in use.
    if (backend.Start() > 0)
        KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = backend.BaseUrl();
    else
        ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";

    path = AddPath(StraightPathPoints(20000));
    // The controller's own set-up runs on the first frame; everything the tests arrange comes
    // after it.
    KPlayer::lives = KPlayer::maxLives;
    Frames(1, kFrame);
    main->currentLevel.timeForInsertingBalls = 30;
    main->gameIsStarted = true;
}

LevelRewindTest::~LevelRewindTest() {
    for (const char* name : {KPopupTimeIsUp::kTemplate, KPopupDragonflyLevelCleared::kTemplate})
        engine::Templates::Unregister(name);
    backend.Stop();
    KDBWebService::webServiceUrl = savedUrl_;
    KDBWebService::debugWebServiceUrl = savedDebugUrl_;
    KDBWebService::goldSyncTimeLimit = savedGoldLimit_;
    platform::InstallConnectivityProbe(nullptr);
    platform::InstallRewardedAds(nullptr);
    if (AdsManager* manager = AdsManager::Instance()) manager->adsAvailable = false;
    ABTestingController::ResetForTests();
    KLevelBalanceSystem::ResetForTests();
    RewindOffer::IsFreeRewindReady = false;
    KPopupLevelRewind::Opened = false;
    KGameSettings::ResetForTests();
}

void LevelRewindTest::UseLevelNumber(int32_t level, int32_t gold, int32_t scored, LevelType type) {
    LevelData entry;
    entry.levelType = type;
    entry.scoreStars = {1000, 2000, 3000};
    const std::map<int32_t, LevelData> table = {{level, entry}};
    KMetaData::SetAllLevelsData(&table);
    KMetaData::CurrentLevel(level);
    main->currentLevel.levelIndex = level;
    // The default of 12 scored levels gives keys 1000 to 1011.
    std::map<int32_t, LevelStats> scores;
    // Scored levels far from the played one, so it is never the player's next level by accident.
    for (int32_t i = 0; i < scored; ++i) scores[1000 + i] = LevelStats(100, 1);
    KPlayer::SetLevelScores(scores);
    KPlayer::gold = gold;
    // The ledger starts with the same gold as the player, so both sides agree. A repeated call
    // replaces the earlier ledger.
    ledger.emplace(backend, gold);
}

void LevelRewindTest::LoseLevel() {
    AddChain(path, 15000, {KBallType::red, KBallType::blue});
    // The flag is raised by hand, so no marble has to roll to the end of the path. It must be set
    // before the check, and the check must run before the end is handled.
    KEndLevel::BallLeftPath = true;
    KEndLevel::CheckIfEndGame();
    KEndLevel::HandleEndGame();
    Frames(1, kFrame);
}

// Null covers an empty stack, an entry without an object and a different popup on top.
KPopupLevelRewind* LevelRewindTest::Offer() const {
    auto top = popups->popupStack.Top();
    auto* object = top ? top->popupObject.get() : nullptr;
    return object ? object->GetComponent<KPopupLevelRewind>() : nullptr;
}

engine::GameObject* LevelRewindTest::Element(const std::string& name) const {
    auto top = popups->popupStack.Top();
    auto* object = top ? top->popupObject.get() : nullptr;
    return object ? FindDescendant(*object, name) : nullptr;
}

bool LevelRewindTest::Shown(const std::string& name) const {
    engine::GameObject* object = Element(name);
    // An element that is active itself still counts as hidden when one of its parents is inactive.
    return object && object->activeInHierarchy();
}

std::string LevelRewindTest::TextOf(const std::string& name) const {
    engine::GameObject* object = Element(name);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    // A missing text gives a marker with the name in it, such as "<no text Title>", so a failed
    // comparison shows which element was not found.
    return text ? text->text() : std::string("<no text " + name + ">");
}

bool LevelRewindTest::Press(const std::string& name) {
    engine::GameObject* object = Element(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !object->activeInHierarchy()) return false;
    return button->Press();
}

bool LevelRewindTest::RunUntilAnswered() {
    return RunUntilReal(
        [this] {
            // The argument true makes the search include inactive objects, so an offer that is
            // hidden but still waiting for its answer is not taken for one that has left.
            auto* offer = engine::World::Current().FindObjectOfType<KPopupLevelRewind>(true);
            return !offer || !offer->PurchasePending();
        },
        std::chrono::seconds(20));
}

size_t LevelRewindTest::GoldRequests() const {
    size_t count = 0;
    // The comparison adds 1 for a request to the gold endpoint and 0 for any other.
    for (const auto& request : backend.Requests()) count += request.endpoint == GoldLedger::kEndpoint;
    return count;
}

void LevelRewindTest::ClearPopups() {
    // The objects are destroyed while the stack still leads to them; only then is it replaced by
    // an empty one.
    for (const auto& element : popups->popupStack.elements())
        if (engine::GameObject* object = element->popupObject.get()) engine::GameObject::Destroy(object);
    popups->popupStack = {};
    Frames(1, kFrame);
}

std::string LevelRewindTest::State() const {
    KPopupLevelRewind* offer = Offer();
    auto* a = offer ? offer->animator.get() : nullptr;
    // Reads layer 0 of the animator. The result is an empty string when no offer is on top or it
    // has no animator.
    return a ? a->GetCurrentAnimatorStateInfo(0).name : std::string();
}

}  // namespace testsupport
