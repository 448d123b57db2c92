// Asset bundles from a content server on 127.0.0.1.
#include "foundation/KAssetLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/DebugSwitch.h"
#include "support/BundleServer.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempStore.h"

namespace {

using Condition = KAssetLoader::WaitConditionType;
using Popups = KSingletonePopupController;

// Empty overrides let the controller open and track a popup without any text or animation set up
// for it.
class StillPopup : public KPopup {
public:
    void OnShow(const Parameters&) override {}
    void Hide() override {}
};

// Gives each test an empty loader, a popup controller and a local content server. The popup
// template and texts are registered before any load can fail, because a failure opens PopupInfo.
class KAssetLoaderTest : public testsupport::EngineTest {
protected:
    KAssetLoaderTest() {
        KAssetLoader::ResetForTests();
        engine::Templates::Register("PopupInfo",
                                    [](engine::GameObject& root) { root.AddComponent<StillPopup>(); });
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        KLocalization::SetTexts("EN", {{"failed", "Failed"}, {"connection_problem", "No connection."}});
        loader = KAssetLoader::Instance();
    }
    ~KAssetLoaderTest() override {
        KAssetLoader::ResetForTests();
        // The engine goes here, in the destructor body, while content and store still exist;
        // members are destroyed only after the body. The template and texts are removed once
        // nothing running can ask for them.
        app.reset();
        engine::Templates::Unregister("PopupInfo");
        KLocalization::SetTexts("EN", {});
    }

    void Start(const std::string& bundle, const std::string& asset, Condition condition,
               int32_t spriteIndex = 0) {
        // Returns without waiting for a download. A cached bundle is applied within this call;
        // otherwise the test has to run frames until the condition closes or fails.
        loader->StartCoroutine(loader->Load(bundle, asset, condition, spriteIndex));
    }
    bool ConnectionProblemShown() const { return popups->IsPopupOpened(Popups::PopupType::PopupInfo); }

    testsupport::TempStore store;
    testsupport::BundleServer content;
    Popups* popups = nullptr;
    KAssetLoader* loader = nullptr;
};

// One asset of each of two kinds shows that lookups respect the kind: asking for the wrong one
// gives null rather than a misread asset. The damaged copies each differ from the good file in one
// respect, so each refusal has a single cause.
TEST_F(KAssetLoaderTest, ABundleReadsBackAndADamagedOneIsRefusedWhole) {
    const engine::Bytes good =
        AssetBundle::Write({testsupport::TemplateAsset("MapAddons3"), {"notes", "bytes", {1, 2, 3}}});
    auto bundle = AssetBundle::Parse("map/3", good);
    ASSERT_TRUE(bundle) << bundle.error();
    EXPECT_EQ((*bundle)->AssetNames(), (std::vector<std::string>{"MapAddons3", "notes"}));
    ASSERT_NE((*bundle)->LoadTemplate("MapAddons3"), nullptr);
    EXPECT_EQ((*(*bundle)->LoadTemplate("MapAddons3"))["name"], "MapAddons3");
    EXPECT_EQ((*bundle)->LoadTemplate("notes"), nullptr);  // not a template
    EXPECT_EQ((*bundle)->LoadTexture("MapAddons3"), nullptr);

    struct Case {
        const char* what;
        engine::Bytes file;
    };
    engine::Bytes flipped = good;
    // Flipping one bit keeps the length right, so a size check alone would accept this copy.
    flipped.back() ^= 1;
    engine::Bytes badIndex = good;
    badIndex[8] = 0xFF;  // index length past the end
    engine::Bytes versioned = good;
    versioned[4] = 2;
    const Case cases[] = {
        {"empty", {}},
        {"not a bundle", engine::Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"damaged asset", flipped},
        {"index past the end", badIndex},
        {"unknown version", versioned},
        {"cut short", engine::Bytes(good.begin(), good.end() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(AssetBundle::Parse("map/3", c.file));
    }
}

// Puts the bundle straight into the cache, the same map that finished downloads fill, and then
// checks the condition with no frame run in between.
TEST_F(KAssetLoaderTest, ACachedBundleIsAppliedAtOnceWithoutARequest) {
    KAssetLoader::downloadedAssetBundles["map/3"] =
        *AssetBundle::Parse("map/3", AssetBundle::Write({testsupport::TemplateAsset("MapBkg3")}));
    EXPECT_FALSE(KAssetLoader::ShowLoading("map/3"));
    Start("map/3", "MapBkg3", Condition::MapBckg);
    EXPECT_TRUE(loader->IsWaitConditionReached());
    ASSERT_NE(loader->mapBckg, nullptr);
    EXPECT_EQ((*loader->mapBckg)["name"], "MapBkg3");
    // Gives a request that was wrongly queued a few frames to reach the server before the list is
    // checked.
    Frames(3);
    EXPECT_TRUE(content.Requested().empty());
}

// Both loads start before the bundle has arrived. The second may share the first download or make
// its own, so up to two requests are accepted, but the cache must end with one entry and each
// asset must reach its own field.
TEST_F(KAssetLoaderTest, TwoLoadsOfOneBundleLeaveOneCacheEntryAndBothConditionsMet) {
    content.Put("map/3", AssetBundle::Write({testsupport::TemplateAsset("MapAddons3"),
                                             testsupport::TemplateAsset("MapBkg3")}));
    EXPECT_TRUE(KAssetLoader::ShowLoading("map/3"));
    Start("map/3", "MapAddons3", Condition::MapAddon);
    Start("map/3", "MapBkg3", Condition::MapBckg);
    EXPECT_FALSE(loader->IsWaitConditionReached());
    ASSERT_TRUE(RunUntil([&] { return loader->IsWaitConditionReached(); }));
    EXPECT_EQ(KAssetLoader::downloadedAssetBundles.size(), 1u);
    EXPECT_NE(loader->mapAddon, nullptr);
    EXPECT_NE(loader->mapBckg, nullptr);
    EXPECT_LE(content.Requested().size(), 2u);
    EXPECT_TRUE(loader->failedConditions.empty());
}

// One texture holds two backgrounds, and spriteIndex picks the half. Both rounds expect a 1024 by
// 512 rectangle, so its size cannot tell them apart; the red value of a pixel does, 255 for index
// 0 and 0 for index 1.
TEST_F(KAssetLoaderTest, TheLevelBackgroundIsTheHalfOfTheChapter) {
    content.Put("background/7", AssetBundle::Write({testsupport::TwoBackgrounds("bkg7")}));
    for (int32_t spriteIndex : {0, 1}) {
        SCOPED_TRACE(spriteIndex);
        Start("background/7", "bkg7", Condition::GameBckg, spriteIndex);
        // A 1024-pixel bundle decodes slowly in a debug build on a busy machine.
        ASSERT_TRUE(RunUntil([&] { return loader->IsWaitConditionReached(); }, 20000));
        ASSERT_NE(loader->gameBckg, nullptr);
        const engine::Rect rect = loader->gameBckg->rect();
        EXPECT_EQ(rect.width, 1024);
        EXPECT_EQ(rect.height, 512);
        // The sprite covers only part of the texture, so the sample point is offset from the
        // rectangle's own corner.
        const engine::Color32 seen = loader->gameBckg->texture()->GetPixel(static_cast<int>(rect.x) + 10,
                                                                           static_cast<int>(rect.y) + 10);
        EXPECT_EQ(seen.r, spriteIndex == 0 ? 255 : 0);
    }
    // The second round is served from the cache, hence one request for two loads.
    EXPECT_EQ(content.Requested().size(), 1u);
}

// A failed load also closes its condition, so IsWaitConditionReached alone does not mean success;
// failedConditions tells the two apart. Nothing is cached, so ShowLoading still asks for the
// loading screen afterwards.
TEST_F(KAssetLoaderTest, AConnectionErrorClosesTheWaitAsFailedAndShowsTheProblem) {
    KAssetLoader::bundlesFolderUrl =
        "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/";
    Start("map/3", "MapAddons3", Condition::MapAddon);
    ASSERT_TRUE(RunUntil([&] { return !loader->failedConditions.empty(); }));
    EXPECT_TRUE(loader->IsWaitConditionReached());
    EXPECT_EQ(loader->failedConditions, std::vector<Condition>{Condition::MapAddon});
    EXPECT_TRUE(ConnectionProblemShown());
    EXPECT_TRUE(KAssetLoader::ShowLoading("map/3"));
}

// Covers two ways to get no bundle: map/3 has no content on the server, and map/4 answers with
// bytes that do not parse. Both use up kMaxAttempts, and though two loads fail, the popup stack
// holds one entry.
TEST_F(KAssetLoaderTest, FiveAttemptsWithoutABundleGiveUpWithOneConnectionProblem) {
    content.Put("map/4", engine::Bytes{'n', 'o', 'p', 'e'});  // answers, but not with a bundle
    Start("map/3", "MapAddons3", Condition::MapAddon);
    Start("map/4", "MapAddons4", Condition::MapAddon);
    ASSERT_TRUE(RunUntil([&] { return loader->failedConditions.size() == 2; }));
    EXPECT_EQ(static_cast<int>(content.Requested().size()), 2 * KAssetLoader::kMaxAttempts);
    EXPECT_TRUE(loader->IsWaitConditionReached());
    EXPECT_EQ(popups->popupStack.Count(), 1);
    EXPECT_TRUE(KAssetLoader::downloadedAssetBundles.empty());
}

TEST_F(KAssetLoaderTest, AMissingAssetIsLoggedAndItsConditionStaysOpen) {
    content.Put("map/5", AssetBundle::Write({testsupport::TemplateAsset("Other")}));
    Start("map/5", "MapAddons5", Condition::MapAddon);
    // The bundle itself arrives and is cached, which turns ShowLoading false; only the asset
    // inside it is absent.
    RunUntil([&] { return !KAssetLoader::ShowLoading("map/5"); });
    EXPECT_EQ(log.CountContaining("MapAddonsCallback: (mapAddon == null)", engine::LogLevel::Error), 1);
    EXPECT_FALSE(loader->isParticularWaitConditionReached(Condition::MapAddon));
    // Nothing added MapBckg, and a condition that is not in the list counts as reached.
    EXPECT_TRUE(loader->isParticularWaitConditionReached(Condition::MapBckg));
}

// The level picks the bundle, garden/3 for level 3, and the template name adds the option:
// Fountain, 3 and 2 give Fountain_lvl3_2. Level 0 has no option suffix, so asking for option 2
// there still finds Fountain_lvl0. An absent template or bundle gives null.
TEST_F(KAssetLoaderTest, GardenTemplatesAreNamedByElementLevelAndOption) {
    KAssetLoader::downloadedAssetBundles["garden/0"] =
        *AssetBundle::Parse("garden/0", AssetBundle::Write({testsupport::TemplateAsset("Fountain_lvl0")}));
    KAssetLoader::downloadedAssetBundles["garden/3"] =
        *AssetBundle::Parse("garden/3", AssetBundle::Write({testsupport::TemplateAsset("Fountain_lvl3_2")}));
    EXPECT_NE(loader->GetUpgradeTemplate("Fountain", 0, 2), nullptr);
    EXPECT_NE(loader->GetUpgradeTemplate("Fountain", 3, 2), nullptr);
    EXPECT_EQ(loader->GetUpgradeTemplate("Fountain", 3, 1), nullptr);
    EXPECT_EQ(loader->GetUpgradeTemplate("Fountain", 4, 0), nullptr);  // not downloaded
}

// Open conditions form a list that keeps duplicates, one entry per load, so two loads waiting for
// the same thing need two removals. With nothing open, the check logs nothing even with debug on.
TEST_F(KAssetLoaderTest, OpenConditionsAreNamedInTheLog) {
    testsupport::DebugSwitch debug(true);
    EXPECT_TRUE(loader->IsWaitConditionReached());
    EXPECT_EQ(log.CountContaining("IsWaitConditionReached"), 0);
    loader->AddCondition(Condition::MapAddon);
    loader->AddCondition(Condition::MapBckg);
    loader->AddCondition(Condition::MapBckg);
    EXPECT_FALSE(loader->IsWaitConditionReached());
    EXPECT_EQ(log.CountContaining("IsWaitConditionReached: MapAddon MapBckg MapBckg "), 1);
    // Takes out one of the two MapBckg entries, leaving MapAddon MapBckg, so that condition is
    // still open on the next line.
    loader->RemoveCondition(Condition::MapBckg);
    EXPECT_FALSE(loader->isParticularWaitConditionReached(Condition::MapBckg));
    loader->RemoveCondition(Condition::MapBckg);
    loader->RemoveCondition(Condition::Garden);  // not open: nothing
    EXPECT_EQ(loader->currentSceneCondition, std::vector<Condition>{Condition::MapAddon});
}

}  // namespace
