/*
 * Runs the rune race's in-level views inside a marble level and checks what they show: the HUD
 * counter, the onboarding and description panels, the two win views and the give-up summary. The
 * fixture installs a race in KPlayer::RankingEvent and hangs a counter on the HUD; a test then
 * calls StartLevel, runs two frames so that the spawner and collector are up, and collects runes
 * made by Put. Collected runes reach the counter as reports, while the result views total them
 * together with the level's main rune. Much of this state is static, so the destructor and some
 * tests put it back by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>

#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/KHUD.h"
#include "ranking/RankingEventsHUD.h"
#include "levelflow/popups/KPopupExitLevel.h"
#include "ranking/RePopupKit.h"
#include "ranking/RuneRaceLevelComplete.h"
#include "support/AnalyticsFixture.h"
#include "ranking/RuneRaceExitRewindView.h"
#include "ranking/RuneRaceLevelFixture.h"
#include "ranking/RuneRaceLevelViews.h"
#include "ranking/RuneRaceWin.h"

namespace {

using Crown = RuneRace::CrownType;
using PopupType = KSingletonePopupController::PopupType;
// A hundredth of a second, so frame counts below read as time: Frames(240, kFrame) is 2.4 s.
constexpr double kFrame = 1.0 / 100.0;

// A rune race level whose HUD carries the ranking counter, before the level starts.
class RuneRaceLevelViewsTest : public testsupport::BonusLevelTest {
protected:
    // The race and the counter are in place before any test starts the level, so both are there
    // when the collector announces itself.
    RuneRaceLevelViewsTest() : shipped(MARBLE_ASSETS_DIR) {
        KLocalization::InitLanguage("EN");
        KPlayer::ClearCachedSkin();
        RuneRaceTemplates::Register();
        PopupRuneRaceLevelOnboarding::RegisterTemplate();
        RuneRaceLevelDescription::RegisterTemplate();
        race = std::make_shared<RuneRace>();
        race->State = KReCore::KReState::Rankings;
        race->StartLevel = 10;
        race->MaxLevel = 400;
        // Several expected values rest on this entry: with one fail the main rune is Crown3, worth
        // 80. Changing it changes the texts, sprites and totals checked below.
        race->FailCounter[20] = 1;  // the second try pays silver
        KPlayer::RankingEvent = race;
        KMetaData::CurrentLevel(main->currentLevel.levelIndex);
        auto* canvas = engine::GameObject::Create("HUDCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* root = engine::DefaultControls::CreateImage(canvas, "RankingEvents", {150, 60}, engine::Color::White());
        auto* crown = engine::DefaultControls::CreateImage(root, "Crown", {52, 52}, engine::Color::White());
        auto* score = engine::DefaultControls::CreateText(root, "Score", "", 30, engine::Color::White());
        counter = root->AddComponent<RankingEventsHUD>();
        // The counter is built here from plain controls, so its references have to be filled in by
        // hand before the HUD is pointed at it.
        counter->currentCrownImage = crown->GetComponent<engine::Image>()->handle<engine::Image>();
        counter->scoreText = score->GetComponent<engine::Text>()->handle<engine::Text>();
        hud->rankingEventsHUD = counter->handle<RankingEventsHUD>();
    }
    // Pause flag, ranking event, language and skin cache are shared by the whole process. A test
    // that ends with the onboarding still open would otherwise leave the next test's level paused.
    ~RuneRaceLevelViewsTest() override {
        KMain::isGamePaused.Clear();
        KPlayer::RankingEvent.reset();
        KLocalization::ResetForTests();
        KPlayer::ClearCachedSkin();
    }
    // The first frame lets the controller run its own start before InitStartGame. The places are
    // replaced after that, with four in a row at x = -3, -1, 1 and 3, so Put accepts places 0 to
    // 3.
    void StartLevel() {
        Frames(1);
        main->InitStartGame();
        auto& places = main->inGameCollectableSpawnSystem->places;
        places.clear();
        for (int i = 0; i < 4; ++i) places.emplace(i, SpawnablePlace(i, {-3.0f + 2 * i, 2, 0}, 0));
    }
    std::string Shown() const { return counter->scoreText->text(); }
    // Looks at the top of the popup stack alone. Null therefore means that the stack is empty,
    // that the popup has no object, or that a different popup lies on top.
    PopupRuneRaceLevelOnboarding* Onboarding() const {
        auto top = popups->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<PopupRuneRaceLevelOnboarding>() : nullptr;
    }
    // Needs StartLevel and a frame or more first, because the rune is made under the level's
    // spawner object. A place without an entry throws from at(). Nothing here checks whether the
    // place is taken, so a test may reuse one after collecting its rune.
    RuneRaceCollectable* Put(Crown kind, int place) {
        auto* object = engine::Templates::Instantiate("RuneRace/Rune", main->runeRaceSpawner.get());
        auto* rune = object->GetComponent<RuneRaceCollectable>();
        rune->Init(place, kind, main->inGameCollectableSpawnSystem->places.at(place).position());
        return rune;
    }

    testsupport::ScopedAssetsFolder shipped;
    std::shared_ptr<RuneRace> race;
    RankingEventsHUD* counter = nullptr;
};

// The sums are 2 for the bronze minor rune, then 10 reported twice for the doubled gold minor
// rune: 2 + 10 + 10 = 22.
TEST_F(RuneRaceLevelViewsTest, TheCounterFollowsEveryCollectedReportADoubledRuneTwice) {
    StartLevel();
    Frames(2, kFrame);
    EXPECT_TRUE(counter->gameObject().activeSelf());
    EXPECT_EQ(Shown(), "0");
    EXPECT_FALSE(counter->currentCrownImage->gameObject().activeSelf()) << "until the onboarding called back";
    Put(Crown::BronzeMinor, 0)->Collect(false);
    EXPECT_EQ(Shown(), "2");
    // The flag is static and outlives the level, which is why ClearFlags ends the test; a flag
    // left on would carry doubling into later tests.
    RuneRacePowerupEffector::IsDoubleActive = true;
    auto* doubled = Put(Crown::GoldMinor, 1);
    doubled->ApplyDoublePowerup(true);
    doubled->Collect(false);
    EXPECT_EQ(Shown(), "22");
    RuneRacePowerupEffector::ClearFlags();
}

TEST_F(RuneRaceLevelViewsTest, AMasterLevelHidesTheCounterWhileRunesStillCount) {
    // Set before StartLevel, so that the level already starts as a master level and the counter is
    // hidden from the beginning.
    KMetaData::IsMasterLevel = true;
    StartLevel();
    Frames(2, kFrame);
    EXPECT_FALSE(counter->gameObject().activeSelf());
    ASSERT_NE(main->runeRaceSpawner.get(), nullptr);
    Put(Crown::WoodMinor, 0)->Collect(false);
    // Index 3 holds the wood minor runes. The count is read from the collector's data and not from
    // the counter, which is hidden here.
    EXPECT_EQ(RuneRace::GetRuneRaceCollectorCollectedData().amounts[3], 1);
    KMetaData::IsMasterLevel = false;
}

TEST_F(RuneRaceLevelViewsTest, TheOnboardingPausesTheLevelThenFliesTheRuneToTheCrown) {
    StartLevel();
    Frames(2, kFrame);  // the collector announced; the popup comes at the end of that frame
    PopupRuneRaceLevelOnboarding* popup = Onboarding();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(KMain::isGamePaused);
    EXPECT_EQ(popup->crownValueText->text(), "80");
    EXPECT_EQ(popup->tryText->text(), KLocalization::Get("rune_race_2nd_try"));
    // 2.4 s in, the popup is still the same object. The next 30 frames bring the time to 2.7 s,
    // past the 2.5 s it stays fully visible, so the alpha must have begun to fall.
    Frames(240, kFrame);
    ASSERT_EQ(Onboarding(), popup) << "open for 2.5 s";
    Frames(30, kFrame);
    EXPECT_LT(popup->canvasGroup->alpha(), 1.0f) << "fading after 2.5 s";
    // The fade and the rune's flight have no exact length in this test, so it steps until the
    // popup is gone, for at most 1000 frames or 10 s. Only then may the level run again and the
    // crown show on the counter.
    ASSERT_TRUE(RunUntil([&] { return Onboarding() == nullptr; }, 1000, kFrame));
    EXPECT_FALSE(KMain::isGamePaused);
    EXPECT_TRUE(counter->currentCrownImage->gameObject().activeSelf());
    EXPECT_EQ(counter->currentCrownImage->sprite(), RuneRace::GetFromSkin("Crown3"));
}

TEST_F(RuneRaceLevelViewsTest, TheOnboardingWithWrongParametersShowsEmptyAndCallsNothing) {
    bool called = false;
    // An empty list, and a list of three values that do not fit what the popup expects. The second
    // one holds a callback that could be invoked, so `called` staying false shows that the popup
    // does not pick it out of a bad list.
    const KSingletonePopupController::Parameters wrong[] = {
        {},
        {std::any(3), std::any(std::function<void()>([&] { called = true; })), std::any(1.0f)},
    };
    for (const auto& params : wrong) {
        // The level is not started here; the popup is opened directly, so the parameters are the
        // ones from the table.
        popups->ShowPopupNow(PopupType::PopupRuneRaceLevelOnboarding, params);
        Frames(1, kFrame);
        ASSERT_NE(Onboarding(), nullptr);
        EXPECT_FALSE(KMain::isGamePaused);
        EXPECT_EQ(Onboarding()->crownValueText->text(), "");
        // The two waits add up to 3.05 s, and 320 frames are 3.2 s, which leaves a small margin.
        Frames(320, kFrame);  // 2.5 s, then the crown's 0.55 s wait before its flight
        EXPECT_EQ(Onboarding(), nullptr) << "still closes after its time";
        EXPECT_FALSE(called);
    }
}

TEST_F(RuneRaceLevelViewsTest, TheDescriptionComesThirtySecondsAfterTheOnboardingForFourSeconds) {
    StartLevel();
    Frames(2, kFrame);
    counter->ShowCrown();  // as the onboarding's end calls it
    // 29.5 s after ShowCrown there is still no panel; 60 frames later, at 30.1 s, there is one.
    Frames(2950, kFrame);
    EXPECT_EQ(counter->_infoPanel.get(), nullptr);
    Frames(60, kFrame);
    ASSERT_NE(counter->_infoPanel.get(), nullptr);
    auto* panel = counter->_infoPanel->GetComponent<RuneRaceLevelDescription>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->crownImage->sprite(), RuneRace::GetFromSkin("Crown3"));
    EXPECT_EQ(panel->messageText->text(), KLocalization::Get("rune_race_crown3_description"));
    EXPECT_GE(counter->_timer, 29.0f);
    EXPECT_LE(counter->_timer, 39.0f);
    // The panel came up at some point in the last 60 frames, so 4.1 s more is past its 4 s
    // whichever frame that was.
    Frames(410, kFrame);
    EXPECT_EQ(counter->_infoPanel.get(), nullptr) << "gone after 4 s";
}

TEST_F(RuneRaceLevelViewsTest, TheWinViewCountsTheLevelsTotalUpOverASecond) {
    // Outlives the test: the hub keeps its services until the level is torn down.
    static std::vector<testsupport::RecordingAnalytics::Call> calls;
    calls.clear();
    KAnalyticsController::Instance()->AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
    StartLevel();
    Frames(2, kFrame);
    Put(Crown::GoldMinor, 0)->Collect(false);
    Put(Crown::BronzeMinor, 1)->Collect(false);
    auto* root = engine::GameObject::Create("Result");
    auto* count = engine::DefaultControls::CreateText(root, "Count", "", 30, engine::Color::White());
    auto* rune = engine::DefaultControls::CreateImage(root, "Rune", {40, 40}, engine::Color::White());
    auto* view = root->AddComponent<RuneRaceWin>();
    view->runesCount = count->GetComponent<engine::Text>()->handle<engine::Text>();
    view->runeImage = rune->GetComponent<engine::Image>()->handle<engine::Image>();
    view->StartVisuals();
    // 80 for the main rune after one fail, 10 for the gold minor and 2 for the bronze minor: 92.
    // The score is complete as soon as StartVisuals returns; only the text counts up.
    EXPECT_EQ(view->score, 80 + 10 + 2);
    EXPECT_EQ(view->runeImage->sprite(), RuneRace::GetFromSkin("Crown3"));
    // Half of the second has passed. An even count would stand at 46, and the wide bounds of 30
    // and 70 leave room for easing.
    Frames(50, kFrame);
    const int shown = std::stoi(view->runesCount->text());
    EXPECT_GT(shown, 30);
    EXPECT_LT(shown, 70);
    EXPECT_FALSE(view->ended);
    // Together with the first 50 frames this makes 1.02 s, just past the end of the count.
    Frames(52, kFrame);
    EXPECT_EQ(view->runesCount->text(), "92");
    EXPECT_TRUE(view->ended);
    // The operation is compared first, so "claimed" is looked up only in calls that report
    // collected runes.
    const auto reported = std::count_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.operation == "RuneRaceRunesCollected" && std::get<bool>(*call.dictionary.Find("claimed"));
    });
    EXPECT_EQ(reported, 1) << "the won level's runes, claimed";

    // Without a rune race the view ends at once and hides, so the popup does not wait for it.
    KPlayer::RankingEvent.reset();
    view->StartVisuals();
    EXPECT_TRUE(view->ended);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(RuneRaceLevelViewsTest, TheGiveUpSummaryShowsTheRuneOneMoreFailLeavesOrTheLastTry) {
    // Each fail lowers the main rune by one crown, from Crown4 with no fail to Crown1 with three.
    // Seven fails show that it stops there instead of going on down.
    struct Case {
        int32_t fails;
        const char* main;
        const char* next;  // null: the last try, the main rune alone
    } cases[] = {{0, "Crown4", "Crown3"}, {1, "Crown3", "Crown2"}, {2, "Crown2", "Crown1"}, {3, "Crown1", nullptr},
                 {7, "Crown1", nullptr}};
    StartLevel();
    Frames(2, kFrame);
    Put(Crown::GoldMinor, 0)->Collect(false);
    Put(Crown::BronzeMinor, 1)->Collect(false);
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    RuneRaceExitRewindView* view = RuneRaceExitRewindView::Build(*canvas, {400, 240}, {0, 0});
    // Kept inactive between cases, so that each SetActive(true) makes the view fill itself from
    // the current fail count.
    view->gameObject().SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fails);
        race->FailCounter[main->currentLevel.levelIndex] = c.fails;
        // The main rune is the first entry of the collected list. It has to be made again after
        // FailCounter changes, or the view would go on showing the previous case's rune; the minor
        // runes behind it stay.
        RuneRaceCollector::collectedInAtmLevel.front() = RuneRaceCollector::MainRune();  // as a new attempt starts
        view->gameObject().SetActive(true);
        EXPECT_EQ(view->totalScoreText->text(), "12") << "the minor runes of this attempt";
        const bool last = c.next == nullptr;
        EXPECT_EQ(view->botText->text(), RePopupKit::SkinText(last ? "ExitRewindLastTry" : "ExitRewind"));
        EXPECT_FALSE(view->botText->text().empty());
        EXPECT_EQ(view->mainRuneToLesserRuneRoot->activeSelf(), !last);
        EXPECT_EQ(view->onlyLesserRuneRoot->activeSelf(), last);
        // Rank 4 is the best crown, and the fails are capped at 3: one fail gives 4 - 1 = 3, and
        // seven fails give 4 - 3 = 1.
        const auto mainKind = RuneRace::RankToCrown(4 - std::min(c.fails, 3));
        if (last) {
            EXPECT_EQ(view->onlyLesserRuneImage->sprite(), RuneRace::GetFromSkin(c.main));
            EXPECT_EQ(view->onlyLesserRuneText->text(), RuneRace::GetTryText(mainKind));
        } else {
            EXPECT_EQ(view->mainRuneImage->sprite(), RuneRace::GetFromSkin(c.main));
            EXPECT_EQ(view->mainRuneText->text(), RuneRace::GetTryText(mainKind));
            EXPECT_EQ(view->mainRuneToLesserImage->sprite(), RuneRace::GetFromSkin(c.next));
            EXPECT_EQ(view->mainRuneToText->text(), RuneRace::GetTryText(RuneRace::GetNextLower(mainKind)));
            // Guards the two text checks above: they would also pass if GetTryText gave the same
            // text for both crowns.
            EXPECT_NE(view->mainRuneText->text(), view->mainRuneToText->text());
        }
        view->gameObject().SetActive(false);
    }
}

TEST_F(RuneRaceLevelViewsTest, TheExitQuestionCarriesTheGiveUpSummary) {
    KPopupExitLevel::RegisterTemplate();
    race->IsSkinEnabled = true;
    // Three fails put the level on its last try, so the summary must carry the last-try text.
    race->FailCounter[main->currentLevel.levelIndex] = 3;
    StartLevel();
    Frames(2, kFrame);
    Put(Crown::WoodMinor, 0)->Collect(false);
    main->TryExitLevel();
    Frames(1, kFrame);
    auto top = popups->popupStack.Top();
    auto* exit = top && top->popupObject.get() ? top->popupObject->GetComponent<KPopupExitLevel>() : nullptr;
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->clashObj->activeInHierarchy());
    EXPECT_FALSE(exit->jewelObj->activeSelf()) << "no jewel count in a rune race";
    auto* view = exit->clashObj->GetComponent<RuneRaceExitRewindView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->botText->text(), RePopupKit::SkinText("ExitRewindLastTry"));
    EXPECT_EQ(view->totalScoreText->text(), std::to_string(RuneRace::GetVizuvArOzudozCollectableData(Crown::WoodMinor).score));
    // Templates are registered for the whole process, so the one added at the top of this test is
    // taken out again.
    engine::Templates::Unregister("PopupExitLevel");
}

TEST_F(RuneRaceLevelViewsTest, TheStagedViewAddsTheMinorRunesKindByKindToTheMainRune) {
    // Outlives the test: the hub keeps its services until the level is torn down.
    static std::vector<testsupport::RecordingAnalytics::Call> calls;
    calls.clear();
    KAnalyticsController::Instance()->AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
    StartLevel();
    Frames(2, kFrame);
    // Two gold, one silver, no bronze and one wood, in mixed order, so that the view has to group
    // them itself. Each rune is collected before the next is put, which is why place 0 serves for
    // all four.
    for (Crown kind : {Crown::GoldMinor, Crown::SilverMinor, Crown::GoldMinor, Crown::WoodMinor})
        Put(kind, 0)->Collect(false);
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    RuneRaceLevelComplete* view = RuneRaceLevelComplete::Build(*canvas, {0, 0});
    view->StartVisuals();
    Frames(1, kFrame);
    EXPECT_EQ(view->mainCrownText->text(), RuneRace::GetTryText(Crown::Silver));
    EXPECT_EQ(view->mainCrownImage->sprite(), RuneRace::GetFromSkin("Crown3"));
    // The field names sit one step above the kinds they show: the platinum text counts GoldMinor,
    // the gold text SilverMinor and the silver text BronzeMinor, while wood matches.
    const std::string counts[] = {view->platinumMinorCrownText->text(), view->goldMinorCrownText->text(),
                                  view->silverMinorCrownText->text(), view->woodMinorCrownText->text()};
    EXPECT_EQ(std::vector<std::string>(std::begin(counts), std::end(counts)),
              (std::vector<std::string>{"x2", "x1", "x0", "x1"}));
    EXPECT_EQ(view->mainScoreText->text(), "80") << "the stages start from the main rune";

    // Every change of the two numbers as the timeline runs, until the view ends.
    std::vector<std::string> plus, totals{view->mainScoreText->text()};
    int frames = 0;
    for (; !view->ended && frames < 1000; ++frames) {
        Frames(1, kFrame);
        if (view->mainScorePlusText->text() != (plus.empty() ? "" : plus.back())) plus.push_back(view->mainScorePlusText->text());
        if (view->mainScoreText->text() != totals.back()) totals.push_back(view->mainScoreText->text());
    }
    // The missing bronze kind still gets its stage, as "+0". It leaves the total at 105, so it
    // adds no entry to `totals`, whose four entries include the starting 80.
    EXPECT_EQ(plus, (std::vector<std::string>{"+20", "+5", "+0", "+1"}));
    EXPECT_EQ(totals, (std::vector<std::string>{"80", "100", "105", "106"}));
    EXPECT_EQ(view->score, 80 + 20 + 5 + 1);
    // In 0.01 s frames, the whole run from the stages to the end of the view takes between 4 and 5
    // s.
    EXPECT_GT(frames, 400) << "two seconds pass after the last stage";
    EXPECT_LT(frames, 500);
    int reports = 0;
    for (const auto& call : calls)
        if (call.operation == "RuneRaceRunesCollected") {
            // One report covers the whole level, and its lesserRuneGold is the number of gold
            // minor runes, 2, and not their score of 20.
            ++reports;
            EXPECT_EQ(std::get<bool>(*call.dictionary.Find("claimed")), true);
            EXPECT_EQ(std::get<int32_t>(*call.dictionary.Find("lesserRuneGold")), 2);
        }
    EXPECT_EQ(reports, 1);

    // Without a rune race the view ends at once and hides, so the popup does not wait for it.
    KPlayer::RankingEvent.reset();
    view->StartVisuals();
    EXPECT_TRUE(view->ended);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

}  // namespace
