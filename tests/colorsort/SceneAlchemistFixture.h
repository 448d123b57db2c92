/*
 * Sets up the alchemist event scene for tests and gives them helpers to run and inspect it. The
 * constructor builds the whole environment on top of the analytics fixture; a test then calls
 * MakeEvent() to put one event in the live-ops registry and Enter() to load the scene that reads
 * it. After that, time passes only through frame helpers, and the accessors look into the scene
 * found by the latest Enter(). Drawing and reading pixels need the off-screen variant, chosen by
 * the constructor's flag.
 */
#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/TimeProvider.h"
#include "colorsort/ColorSortGame.h"
#include "colorsort/event/Alchemist.h"
#include "colorsort/scene/SceneAlchemist.h"
#include "colorsort/scene/SceneAlchemistScene.h"
#include "engine/Engine.h"
#include "foundation/KLocalization.h"
#include "map/chapters/ChapterLevelData.h"
#include "engine/render/Color32.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UIDriver.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/startup/KSceneLoading.h"
#include "support/AnalyticsFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace colorsorttest {

// The event scene "SceneAlchemist" on a 540 x 960 screen (drawn off-screen when asked), with the
// pipeline, the popup manager, the live-ops registry holding the event, and the puzzle's scene.
class SceneAlchemistTest : public testsupport::AnalyticsTest {
protected:
    using PopupType = KSingletonePopupController::PopupType;

    explicit SceneAlchemistTest(bool offscreen = false) {
        // The game's own assets: pictures, texts, skins and level files.
        shippedAssets.emplace(MARBLE_ASSETS_DIR);
        // Called after each change of the assets folder, here and in the destructor, so that level
        // data is not carried over from the folder used before.
        ChapterLevelData::AssetEdited();
        KLocalization::InitLanguage("EN");
        auto renderer = offscreen ? engine::PresentationBackend::MakeOffscreenRenderer(
                                        540, 960, engine::PresentationBackend::Drawing::FewFrames)
                                  : std::unique_ptr<engine::Renderer>(std::make_unique<engine::NullRenderer>(540, 960));
        auto b = std::make_unique<engine::PresentationBackend>(std::move(renderer));
        // The app takes ownership on the next line; this pointer is borrowed for drawing, pixels
        // and screenshots.
        backend = b.get();
        app->SetBackend(std::move(b));
        driver = std::make_unique<engine::UIDriver>(*app);
        KSceneLoading::ResetForTests();
        ColorSort::ColorSortGame::ResetForTests();
        SceneAlchemistScene::RegisterEventContent();
        app->world().RegisterScene("HomescreenScene", [](engine::Scene&) {});
        popups = engine::GameObject::Create("Popups")->AddComponent<KSingletonePopupController>();
        // Tests change scenes while holding `popups` and `service`, so both objects must outlive a
        // scene load.
        engine::GameObject::DontDestroyOnLoad(&popups->gameObject());
        Popups::PopupDefaultDialogue::RegisterTemplate();
        KPopupPlaceholder::Install();
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        engine::GameObject::DontDestroyOnLoad(&service->gameObject());
        service->FetchedPlayerData = true;
        Frames(70);  // the pipeline starts
    }
    ~SceneAlchemistTest() override {
        // The event goes first, while the service that holds it still exists.
        if (service) service->liveOps.clear();
        KPopupPlaceholder::Uninstall();
        driver.reset();
        KSceneLoading::ResetForTests();
        ColorSort::ColorSortGame::ResetForTests();
        KLocalization::ResetForTests();
        // The folder must be dropped before the level data is told of the change, mirroring the
        // order in the constructor.
        shippedAssets.reset();
        ChapterLevelData::AssetEdited();
    }

    // `levels` levels of file 1 open a day either side of now, 2 tickets, 3 potions as reward.
    static ColorSort::AlchemistConfig Levels(int levels) {
        ColorSort::AlchemistConfig c;
        c.Start = TimeProvider::Current().Now() - engine::TimeSpan::FromDays(1);
        c.End = TimeProvider::Current().Now() + engine::TimeSpan::FromDays(1);
        c.Version = 1;
        for (int i = 0; i < levels; ++i) c.Levels.push_back({{1}});
        c.Rewards = {Reward::AsStored(RewardType::potion, 3)};
        c.StartTickets = 2;
        c.TicketGoldPrice = c.VialGoldPrice = c.UndoGoldPrice = c.MovesGoldPrice = 10;
        return c;
    }

    // The registry's event with `config` accepted and `won` levels won (3 stars each), the last
    // `fresh` of them not yet filled in the scene.
    ColorSort::Alchemist& MakeEvent(ColorSort::AlchemistConfig config, int won = 0, int fresh = 0) {
        // Only one event is registered at a time, so event() finds the one made last. The returned
        // reference lives as long as the registry keeps that entry.
        service->liveOps.clear();
        auto made = std::make_shared<ColorSort::Alchemist>();
        made->LoadNewConfig(std::move(config));
        // The unfilled wins are the last ones. With `won` 4 and `fresh` 1, records 0 to 2 get true
        // (0, 1, 2 < 3) and record 3 gets false.
        for (int i = 0; i < won; ++i) made->PlayerData().Levels.push_back({3, i < won - fresh});
        made->PlayerData().RemainingTickets = 2;
        service->liveOps.push_back(made);
        return *made;
    }
    // Dereferences the lookup directly, so MakeEvent() has to come first.
    ColorSort::Alchemist& event() const { return *service->GetLiveOps<ColorSort::Alchemist>(); }

    // Each call looks the scene up again; take bottles and scroller from `scene` anew afterwards.
    // The assertion leaves only this helper, not the test that called it.
    void Enter() {
        engine::SceneManager::LoadScene(SceneAlchemist::kSceneName);
        Frames(2);
        scene = engine::World::Current().FindObjectOfType<SceneAlchemist>();
        ASSERT_NE(scene, nullptr);
    }
    void Draw() { engine::SceneRenderer::Render(backend->renderer()); }
    // A pixel of the last drawn frame at a screen point (origin bottom-left).
    std::optional<engine::Color32> PixelAt(float x, float y) const {
        auto& r = backend->renderer();
        // Screen points count up from the bottom and picture rows down from the top. At a height
        // of 960, y = 0.5 becomes row 959 and y = 959.5 becomes row 0.
        return r.ReadPixel(static_cast<int>(std::floor(x)), r.height() - 1 - static_cast<int>(std::floor(y)));
    }
    // The tolerance applies to red, green and blue separately and alpha is ignored. A pixel that
    // could not be read is never near.
    static bool Near(std::optional<engine::Color32> p, engine::Color32 e, int tolerance) {
        return p && std::abs(p->r - e.r) <= tolerance && std::abs(p->g - e.g) <= tolerance &&
               std::abs(p->b - e.b) <= tolerance;
    }

    // The full path of an object, for the driver.
    static std::string PathOf(const engine::GameObject* o) {
        std::string path = o->name();
        // Walks up to the root and puts each parent's name in front, giving the slash-separated
        // form that the driver's calls use.
        for (const engine::GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
        return path;
    }
    // Takes 60 frames as one second and rounds to the nearest frame: 1.1 s gives 66 frames, 0.5 s
    // gives 30.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    ScrollHelper& scroller() const { return *scene->canvasScroller.get(); }
    // The same height that the scroller's `minY` and `maxY` bound, so tests compare them directly.
    float PictureY() const { return scroller().transform().position().y; }
    bool PlayShown() const { return scene->playBtn.get()->gameObject().activeInHierarchy(); }

    std::optional<testsupport::ScopedAssetsFolder> shippedAssets;
    // The raw pointers below own nothing: the app holds the backend, the engine's objects hold the
    // components. `scene` stays null until Enter().
    engine::PresentationBackend* backend = nullptr;
    std::unique_ptr<engine::UIDriver> driver;
    KSingletonePopupController* popups = nullptr;
    LiveOpsService* service = nullptr;
    SceneAlchemist* scene = nullptr;
};

}  // namespace colorsorttest
