// The mines streak's bar on the won level's popup: it shows after a rise and keeps clear of
// everything else the popup can show at the same time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelCompleteFixture.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/LevelStartedMessage.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelType.h"
#include "liveops/LiveOpsService.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "liveops/minesluckystreak/MinesLuckyStreakViews.h"

namespace {

using engine::GameObject;

struct Box {
    float left, bottom, right, top;
    // Strict comparisons: boxes that only share an edge do not overlap. One spanning 0 to 10 and
    // one spanning 10 to 20 are apart.
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    // Equal edges count as inside, so a part may fill its container exactly.
    bool Inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
};

// Corners 0 and 2 are opposite ones, bottom left and top right, which is enough for an upright
// rectangle. The boxes share world space, so parts with different parents can be compared
// directly.
Box WorldBox(GameObject& object) {
    engine::Vector3 c[4];
    object.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class LevelCompleteMinesBarTest : public testsupport::LevelCompleteTest {
protected:
    LevelCompleteMinesBarTest() {
        auto b = std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
            540, 960, engine::PresentationBackend::Drawing::FewFrames));
        // The plain pointer is taken before the move: the app owns the backend from the next line
        // on, and the test still needs it for the screenshot.
        backend = b.get();
        app->SetBackend(std::move(b));
        MinesLuckyStreakTemplates::Register();
        service = GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        service->FetchedPlayerData = true;
    }
    // Runs before the base class's teardown, so the service lets go of the event while the rest of
    // the fixture still stands.
    ~LevelCompleteMinesBarTest() override { service->liveOps.clear(); }

    // A streak of 2 raised to 3 by winning the frontier level.
    void RaiseTheStreak() {
        MinesLuckyStreakConfig config;
        // A day either side of now, so the event is running when the messages arrive.
        config.Start = TimeProvider::Current().Now().AddDays(-1);
        config.End = TimeProvider::Current().Now().AddDays(1);
        config.Version = 1;
        config.MaxMineStreak = 5;
        auto event = std::make_shared<MinesLuckyStreak>();
        event->LoadNewConfig(std::move(config));
        // Set after the config is loaded, so the streak of 2 is what the win starts from. The
        // maximum of 5 leaves room for the rise to 3.
        event->PlayerData().WinStreak = 2;
        service->liveOps.push_back(event);
        // With level 71 the last one completed, level 72 is the frontier, and winning it is a
        // first pass rather than a replay.
        KMetaData::lastCompletedLevel = kLevel - 1;
        std::vector<KBallType> colours{KBallType::red, KBallType::blue};
        // The event hears of the level the way it would in play, first its start and then its win;
        // nothing here raises the streak by hand.
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::LevelStartedMessage(colours));
        CustomEventSystem::Notifier::Instance().Notify(
            CustomEventSystem::LevelPassedMessage(nullptr, kLevel, LevelType::DESTROY_ALL, false, true, false));
        ASSERT_TRUE(event->ShouldShowOnLevelWin());
    }

    engine::PresentationBackend* backend = nullptr;
    LiveOpsService* service = nullptr;
};

TEST_F(LevelCompleteMinesBarTest, TheStreakBarSitsInsideThePanelClearOfStarsVaultJewelsAndButtons) {
    // The streak must have risen before the popup is made and its clip played, as the bar is
    // expected to be up by the time the frames have run.
    RaiseTheStreak();
    KPopupLevelComplete* popup = Make();
    ASSERT_NE(popup, nullptr);
    GameObject* panel = popup->gameObject().FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    // Everything the popup may show at once, as at the end of its ending.
    const std::vector<std::string> others{"Stars", "HighScore", "JewelRoot", "VizuvArOzudozRootNew", "GoldVault",
                                          "ButtonContinue", "ButtonRetry", "LevelName", "ScoreComplete"};
    ASSERT_NE(popup->_animator.get(), nullptr);
    popup->_animator->Play("PopupLevelComplete_in");
    Frames(120);
    // Switched on only after the clip has run, so the clip cannot hide them again. A name that is
    // missing is passed over here and caught by the assertion in the loop below.
    for (const auto& name : others)
        if (GameObject* o = panel->FindChild(name)) o->SetActive(true);
    GameObject* win = panel->FindChild("MinesLuckyStreakWinRoot/Root");
    ASSERT_NE(win, nullptr);
    // The test never switches this root on itself, so its being active shows that the popup did so
    // because of the rise.
    ASSERT_TRUE(win->activeInHierarchy()) << "a rise shows the bar";

    auto* bar = win->GetComponentInChildren<MinesLuckyStreakProgressBar>();
    ASSERT_NE(bar, nullptr);
    const Box panelBox = WorldBox(*panel);
    // The title and the bar are each held against the panel and then against the nine other
    // elements, 18 pairs in all.
    for (GameObject* part : {win->FindChild("Title"), &bar->gameObject()}) {
        ASSERT_NE(part, nullptr);
        const Box box = WorldBox(*part);
        EXPECT_TRUE(box.Inside(panelBox)) << part->name();
        for (const auto& name : others) {
            GameObject* other = panel->FindChild(name);
            ASSERT_NE(other, nullptr) << name;
            EXPECT_FALSE(box.Overlaps(WorldBox(*other))) << part->name() << " under " << name;
        }
    }

    std::filesystem::create_directories("levelflow-render");
    const std::string file = "levelflow-render/level-complete-mines-streak.png";
    // Rendered by hand so that the picture includes the elements switched on since the last frame.
    engine::SceneRenderer::Render(backend->renderer());
    ASSERT_TRUE(backend->SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
