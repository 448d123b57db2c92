// A first win of level 5 recorded through the level complete popup, its continue onto the home
// screen, then a map entry in the same process: the heroine jumps to pin 6, the owl on the pin
// flies down and tells of the question-mark pin over the map. Writes map-entry/owl-after-level-5.png.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "levelflow/popups/KPopupVaduNotification.h"
#include "levelflow/popups/OwlPopups.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "shell/startup/KSceneLoading.h"
#include "support/MapEntryFixture.h"
#include "SourceDirs.h"

namespace {

namespace fs = std::filesystem;

class MapOwlScreenshotTest : public testsupport::MapEntryTestBase {
protected:
    MapOwlScreenshotTest() : MapEntryTestBase(true) {
        for (const char* clip : {"Animations/PopupLevelComplete.json", "Animations/VaduPopup.json", "Animations/VaduFlying.json"})
            if (fs::exists(fs::path(MARBLE_ASSETS_DIR) / clip)) CopyShipped(clip);
        KPopupLevelComplete::RegisterTemplate();
        OwlPopups::RegisterTemplates();
        // As the game defines them at its start: the popups rank above the map's canvases.
        KSceneGame::DefineSortingLayers();
        // The home screen's own arrival is not this test's; it only has to be where continue leads.
        engine::SceneManager::Register("HomescreenScene", [](engine::Scene&) {});
        KLocalization::SetTexts("EN", {{"continue", "Continue"}, {"retry", "Retry"}, {"ok", "OK"},
                                       {"question_chakra", "Collect stars!"}});
    }
    ~MapOwlScreenshotTest() override {
        engine::Templates::Unregister("PopupLevelComplete");
        KPopupLevelComplete::startLevel = nullptr;
    }
};

TEST_F(MapOwlScreenshotTest, TheOwlTellsOfTheQuestionMarkPinAfterTheHeroineReachesPinSix) {
    CompleteLevels(4);
    KMetaData::CurrentLevel(5);
    // The won level's scene: its score is what the popup records.
    KMain* main = engine::GameObject::Create("Main")->AddComponent<KMain>();
    main->currentLevel.levelIndex = 5;
    main->scoreInCurrentLevel = 2500;
    popups->ShowPopupNow(PopupType::PopupLevelComplete);
    Frames(2);
    ASSERT_EQ(Top(), PopupType::PopupLevelComplete);
    auto* complete = popups->popupStack.Top()->popupObject->GetComponent<KPopupLevelComplete>();
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 5) << "the first win is recorded";
    EXPECT_TRUE(KFlags::playMovingPlayerAnimation);
    EXPECT_TRUE(KSceneMap::questionMarkMapOpening) << "pin 6 holds the question mark";

    complete->ShowButtons();
    Frames(120);
    engine::GameObject* next = complete->gameObject().FindChild("Panel/ButtonContinue");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(driver->Click(next->Path())) << driver->lastError();
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "HomescreenScene"; }, 120));

    KSceneLoading::LoadScene(KSceneMap::kSceneName);
    ASSERT_TRUE(RunUntil([] { return KSceneMap::instance.get() != nullptr; }, 120));
    map = KSceneMap::instance.get();
    EXPECT_TRUE(map->avatarAnimating) << "she jumps on this entry";
    ASSERT_TRUE(RunUntil([&] { return Top() == PopupType::PopupVaduNotification; }, 900))
        << "top: " << Popups::PopupTypeName(Top());
    const auto params = TopParameters();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(params[1]));
    const engine::Vector3 at = map->playerBox->transform().position();
    const engine::Vector3 pin6 = Pin(6)->gameObject().parent()->transform().position();
    EXPECT_NEAR(at.x, pin6.x, 1);
    EXPECT_NEAR(at.y, pin6.y, 1);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupBlocker)) << "the owl's flight closed the jump's blocker";

    Frames(60);
    fs::create_directories("map-entry");
    ASSERT_TRUE(backend->SaveScreenshot("map-entry/owl-after-level-5.png"));
}

}  // namespace
