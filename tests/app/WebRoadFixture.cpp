/*
 * Sets up and tears down the state that tests on the real start-up, map and level scenes share.
 * Construction clears the statics first, then gives the app a NullRenderer of 540 by 960, seeds
 * the backend's players and registers the scenes, so a test can begin by loading one. Destruction
 * clears the same statics again, because they outlive the fixture object. The lookups read the
 * active scene and the popup stack afresh on each call.
 */
#include "WebRoadFixture.h"
#include "SourceDirs.h"

#include "LevelStart.h"
#include "Seed.h"
#include "engine/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PresentationBackend.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/LevelState.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "map/chapters/KChapters.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "platform/SocialNetwork.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoadGame.h"
#include "shell/startup/KScenePlay.h"
#include "support/StartupStatics.h"

namespace testsupport {

void WebRoadScenesTest::ResetAll() {
    ResetStartUpStatics();
    ResetLevelState();
    KSceneMap::ResetStatics();
    KMetaData::ResetForTests();
    KChapters::Clear();
    Homescreen::ResetForTests();
    KPopupLevelPlay::numberOfLevel = 1;
    KFlags::playMovingPlayerAnimation = false;
    KPlayerAvatar::skipOpenPopup = false;
}

WebRoadScenesTest::WebRoadScenesTest() {
    ResetAll();
    app->SetBackend(
        std::make_unique<engine::PresentationBackend>(std::make_unique<engine::NullRenderer>(540, 960)));
    driver = std::make_unique<engine::UIDriver>(*app);
    EXPECT_EQ(standin::SeedPlayersFromFile(backend.players(), MARBLE_STANDIN_PLAYERS "/web-level-1.json"),
              std::nullopt);
    platform::InstallSocialNetwork(std::make_unique<platform::DesktopSocialNetwork>("desktop-road"));
    KSceneGame::DefineSortingLayers();
    RegisterLevelScenes();
    KSceneLoadGame::Register();
    KScenePlay::Register();
    KSceneMap::Register();
    EnsurePopupManager();
}

WebRoadScenesTest::~WebRoadScenesTest() {
    // The driver was built on *app, and as a member it would otherwise outlive the Shutdown()
    // below.
    driver.reset();
    platform::InstallSocialNetwork(nullptr);
    ResetAll();
    app->Shutdown();
}

std::string WebRoadScenesTest::Scene() {
    return engine::SceneManager::ActiveSceneName();
}

KSingletonePopupController::PopupStackElement* WebRoadScenesTest::TopEntry() {
    auto* popups = Popups::Instance();
    // No manager and an empty stack both give null, which Top() turns into PopupType::None. The
    // pointer is raw, so look it up again after stepping frames.
    return popups && popups->popupStack.Top() ? popups->popupStack.Top().get() : nullptr;
}

}  // namespace testsupport
