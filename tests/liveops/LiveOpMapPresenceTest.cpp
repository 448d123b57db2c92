// A live op's presence on the real home screen and map: the event-bar icon with its countdown,
// the banner, the sidebar row and icon, all gone with the live op's end. Writes
// liveops-render/home-event-icon.png and liveops-render/chest-open-bubble.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <typeindex>

#include "engine/Engine.h"
#include "engine/render/PresentationBackend.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ContentEndMessage.h"
#include "liveops/previews/RewardChestWithPreview.h"
#include "liveops/ui/LiveOpsUITemplates.h"
#include "map/hud/HUDEventIcon.h"
#include "map/hud/HUDMap.h"
#include "map/hud/KQuestSidebarElement.h"
#include "map/hud/KQuestsSidebar.h"
#include "player/KPlayer.h"
#include "support/HomescreenFixture.h"
#include "support/MapSceneFixture.h"
#include "support/PresentationFixture.h"
#include "support/TestLiveOp.h"
#include "SourceDirs.h"

namespace {

namespace fs = std::filesystem;

// Mirrors a file or folder from the shipped assets into the assets folder in use, keeping its
// relative path, so that code which loads by asset path finds the real skins, sprites and fonts.
// Existing copies are overwritten, and a path missing from the shipped assets makes the copy
// throw.
void CopyShipped(const fs::path& relative) {
    const fs::path to = fs::path(engine::Paths::AssetsFolder()) / relative;
    // When the assets folder in use already is the shipped one, source and target are the same
    // place and there is nothing to copy. The comparison is made on disk, so two spellings of one
    // folder still match.
    if (fs::equivalent(fs::path(MARBLE_ASSETS_DIR), engine::Paths::AssetsFolder())) return;
    // A recursive copy creates the target folder itself but not missing folders above it, which
    // "Resources/Sprites/Lives" would need.
    fs::create_directories(to.parent_path());
    fs::copy(fs::path(MARBLE_ASSETS_DIR) / relative, to,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The live op's window: it started an hour ago and has two days and three hours to run.
std::string Running(testsupport::ManualTimeProvider& clock) {
    return testsupport::TestLiveOpConfig::Json(clock.Now().AddHours(-1), clock.Now().AddHours(51));
}

class HomescreenPresenceTest : public testsupport::HomescreenTestBase {
protected:
    // The skins must be in place before the cached skin is dropped, because the next GetSkin then
    // has the copied files to load from. The backend, templates and texts are also set up here,
    // ahead of the Arrive call in each test.
    HomescreenPresenceTest() {
        for (const char* path : {"Fonts", "Resources/Skins", "Resources/Sprites/Lives"}) CopyShipped(path);
        KPlayer::ClearCachedSkin();
        auto b =
            std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
                540, 960, engine::PresentationBackend::Drawing::FewFrames));
        // The raw pointer is taken before the move, since b is empty afterwards. The app owns the
        // backend; this field only borrows it for the screenshot.
        backend = b.get();
        app->SetBackend(std::move(b));
        LiveOpsUITemplates::Register();
        KLocalization::SetTexts("EN", {{"level", "Level"},
                                       {"lives_full", "Full"},
                                       {"event_default_title", "Live event"},
                                       {"days", "d"},
                                       {"hours", "h"},
                                       {"minutes", "m"},
                                       {"seconds", "s"}});
    }
    // The skin cache is static and outlives the fixture, so it is dropped again for the tests that
    // follow.
    ~HomescreenPresenceTest() override { KPlayer::ClearCachedSkin(); }

    engine::PresentationBackend* backend = nullptr;
};

TEST_F(HomescreenPresenceTest, TheEventBarIconAndTheBannerShowTheLiveOpAndItsEndHidesTheIcon) {
    testsupport::TestLiveOp liveOp;
    // The configuration is loaded before the arrival, so the live op already has its running
    // window when the home screen comes up.
    ASSERT_TRUE(liveOp.TryLoadConfig(Running(clock())));
    Arrive();
    Frames(30);

    HUDMap* hud = home->hudMap.get();
    ASSERT_NE(hud, nullptr);
    engine::GameObject* icon = liveOp.eventIcon.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->parent(), hud->eventsRoot.get());
    EXPECT_TRUE(icon->activeInHierarchy());
    EXPECT_EQ(icon->name(), "DEFAULT");
    auto* eventIcon = icon->GetComponent<HUDEventIcon>();
    ASSERT_NE(eventIcon, nullptr);
    // Comparing with the skin's own image shows that the icon was dressed from the skin and did
    // not keep a sprite of its template.
    EXPECT_EQ(eventIcon->icon->sprite(), KPlayer::GetSkin(KSkinEvent::DEFAULT)->GetImage("map_icon"));
    EXPECT_FALSE(eventIcon->timerText->text().empty());

    ASSERT_TRUE(liveOp.banner.get());
    EXPECT_EQ(liveOp.banner->gameObject().parent(), hud->bannerRoot.get());
    EXPECT_EQ(liveOp.banner->title->text(), "Live event");
    EXPECT_FALSE(liveOp.banner->timer->text->text().empty());

    eventIcon->selectionButton->Press();
    liveOp.banner->button->Press();
    // One press of the icon and one of the banner: both lead to the same handler of the live op.
    EXPECT_EQ(liveOp.clicks, 2);

    fs::create_directories("liveops-render");
    ASSERT_TRUE(backend->SaveScreenshot("liveops-render/home-event-icon.png"));

    // Another class's end leaves it; its own end hides the icon.
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(typeid(int)));
    EXPECT_TRUE(icon->activeSelf());
    liveOp.End();
    // activeSelf reads the icon's own flag, so a hidden parent could not make this pass. The icon
    // is hidden, not destroyed, as the pointer is still read here.
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(HomescreenPresenceTest, ALiveOpOutsideItsWindowShowsNothing) {
    testsupport::TestLiveOp liveOp;
    // The window opens in two hours. The configuration is accepted all the same, because
    // acceptance does not look at the window; it is the arrival that creates neither icon nor
    // banner.
    ASSERT_TRUE(liveOp.TryLoadConfig(
        testsupport::TestLiveOpConfig::Json(clock().Now().AddHours(2), clock().Now().AddHours(5))));
    Arrive();
    EXPECT_FALSE(liveOp.eventIcon.get());
    EXPECT_FALSE(liveOp.banner.get());
}

class MapSidebarPresenceTest : public testsupport::MapSceneTestBase {
protected:
    MapSidebarPresenceTest() {
        CopyShipped("Resources/Skins");
        KPlayer::ClearCachedSkin();
    }
    ~MapSidebarPresenceTest() override { KPlayer::ClearCachedSkin(); }
};

TEST_F(MapSidebarPresenceTest, TheSidebarGetsTheRowAndTheIconAndLetsTheIconGoAtTheEnd) {
    testsupport::TestLiveOp liveOp;
    ASSERT_TRUE(liveOp.TryLoadConfig(Running(clock())));
    Arrive();
    KQuestsSidebar* sidebar = map->sideBar.get();
    ASSERT_NE(sidebar, nullptr);
    ASSERT_NE(liveOp.mapUIService(), nullptr);
    // A copy of the handle, so that the search after the end still looks for the same object.
    const auto icon = liveOp.mapUIService()->sidebarIcon();
    ASSERT_TRUE(icon.get());
    EXPECT_EQ(icon->parent(), sidebar->rootEventsIconsGroup.get());
    // A reference, not a copy: the second search below has to see the sidebar's list as it stands
    // after the end.
    const auto& slides = sidebar->generatedSlideShowList;
    EXPECT_NE(std::find(slides.begin(), slides.end(), icon), slides.end());

    const auto& rows = liveOp.mapUIService()->objectsToHide();
    ASSERT_EQ(rows.size(), 1u);
    auto* row = rows[0]->GetComponent<KQuestSidebarElement>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rows[0]->parent(), sidebar->rowsRoot.get());
    EXPECT_EQ(row->unlockedImage->sprite(), KPlayer::GetSkin(KSkinEvent::DEFAULT)->GetImage("unlocked"));
    row->goButton->onClick.Invoke();
    EXPECT_EQ(liveOp.clicks, 1);

    liveOp.End();
    // The row is treated differently from the icon: it stays in the service's list and is only
    // deactivated, while the icon leaves the sidebar's list.
    EXPECT_FALSE(rows[0]->activeSelf());
    EXPECT_EQ(std::find(slides.begin(), slides.end(), icon), slides.end()) << "the sidebar let the icon go";
}

class ChestBubbleRenderTest : public testsupport::PresentationTest {
protected:
    // The template must be registered before Instantiate can make the chest by its name.
    ChestBubbleRenderTest() : PresentationTest(540, 400) { LiveOpsUITemplates::Register(); }
};

TEST_F(ChestBubbleRenderTest, APressedChestShowsItsRewardsInItsBubble) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 400});
    engine::GameObject* back = engine::DefaultControls::CreateImage(canvas, "Back", {540, 400},
                                                                    engine::Color::FromRGBA8(40, 52, 96));
    back->GetComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* made = engine::Templates::Instantiate(RewardChestWithPreview::TemplateName, canvas);
    ASSERT_NE(made, nullptr);
    made->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -90});
    auto* chest = made->GetComponent<RewardChestWithPreview>();
    chest->InitializeAsRewardPreview({Reward::AsStored(RewardType::gold, 250),
                                      Reward::AsStored(RewardType::thunderbolt, 2),
                                      Reward::AsStored(RewardType::infinity_lives, 120)});
    chest->rewardPreview->ShowBubble();
    // Gives the opening animation time to finish. The scale is then compared with 1 to within
    // float rounding, so a bubble still growing would fail.
    Frames(30);
    auto* bubble = chest->rewardPreview->bubbleAnimator.get();
    EXPECT_FLOAT_EQ(bubble->gameObject().transform().localScale().x, 1);
    // One child for each of the three rewards passed in above.
    EXPECT_EQ(chest->rewardPreview->rewardsParent->childCount(), 3u);
    Draw();
    fs::create_directories("liveops-render");
    ASSERT_TRUE(backend->SaveScreenshot("liveops-render/chest-open-bubble.png"));
}

}  // namespace
