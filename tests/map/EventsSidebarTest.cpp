// The map's events sidebar: which rows it shows (running and coming soon), the handle's slides and
// their slideshow, the rows' countdowns, the upcoming-start record and the quest cards' collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/chests/TreasureChest.h"
#include "events/razoraviver/RazoRaviver.h"
#include "events/razoraviver/BeastData.h"
#include "engine/JsonRecord.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/messages/EventSidebarIconMessage.h"
#include "foundation/messages/SidebarContentEndMessage.h"
#include "liveops/LiveOpsService.h"
#include "liveops/MapUIService.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/hud/KRazoRaviverButton.h"
#include "map/hud/QuestsSidebarIcon.h"
#include "map/hud/SidebarArt.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "support/PopupFixture.h"
#include "SourceDirs.h"

using engine::GameObject;
using engine::Handle;
using PopupType = KSingletonePopupController::PopupType;

namespace {

// Row() appends a row's name to this path and searches from the sidebar's own object, so the
// trailing slash is part of it. Moving a layer in the panel's layout breaks every row lookup here.
constexpr const char* kRows = "Panel/EventsScroll/Viewport/EventsContent/EventsSection/Rows/";

// A card that records its collections; the test plays the animation's end.
class RecordingCard : public SidebarQuestCard {
public:
    // Replaces the card's own work on being switched on with a count, and does not call the base.
    // A test can then tell how often a refresh switched the card on.
    void OnEnable() override { ++switchedOn; }
    // Keeps the callback instead of running it, so a collection stays under way until the test
    // calls onEnd. Each call overwrites the previous callback, while the indices pile up in order.
    void PlayCollectingAnim(std::function<void()> actionToDoOnEnd, int32_t finishedPlayerQuestIndex) override {
        collected.push_back(finishedPlayerQuestIndex);
        onEnd = std::move(actionToDoOnEnd);
    }
    int switchedOn = 0;
    std::vector<int32_t> collected;
    std::function<void()> onEnd;
};

// A quest counts as completed in these tests when done reaches required: 5 of 5 is collected, 1 of
// 5 is not.
Quest MakeQuest(const std::string& title, int32_t done, int32_t required) {
    Quest quest;
    quest.title = title;
    quest.completedCount = done;
    quest.requiredCount = required;
    quest.isActive = true;
    return quest;
}

class EventsSidebarTest : public testsupport::PopupTest {
protected:
    // The two remote switches are statics, so their values are saved in the initialiser list,
    // before any test body can change them, and the destructor puts them back.
    EventsSidebarTest()
        : comingSoon_(KGameSettings::sidebarComingSoonActive), jewel_(KGameSettings::sidebarJewelCarnivalComingSoonActive) {
        KPopupPlaceholder::Install();
        // The three dots are the slot for a level number: with 85, the first text becomes "Beat
        // level 85 to unlock". Expected strings further down depend on these exact texts.
        KLocalization::SetTexts("EN", {{"sidebar_coming_beat_level", "Beat level ... to unlock"},
                                       {"skin_challenge_starting_soon", "The next challenge starts soon"}});
        // The chest classes and the player keep static state that outlives a test, so it is reset
        // before the sidebar can read it.
        TreasureChest::ResetForTests();
        StarChest::ResetForTests();
        CharmedChest::ResetForTests();
        KPlayer::quests.reset();
        // Each file keeps its relative path below the engine's assets folder. The parent
        // directories are made first because copy_file does not create them, and overwriting lets
        // every test's constructor repeat the copy without failing on a file left by the last one.
        for (const char* path : {"Animations/Sidebar.json", "Resources/Skins/NORMAL/Scriptables/Challenge.json"}) {
            const std::filesystem::path to = std::filesystem::path(engine::Paths::AssetsFolder()) / path;
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy_file(std::filesystem::path(MARBLE_ASSETS_DIR) / path, to,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        liveOps = GameObject::Create("LiveOps")->AddComponent<LiveOpsService>();
        canvas = engine::DefaultControls::CreateCanvas("MapCanvas", {540, 960});
    }
    // Undoes what would otherwise leak into the next test: both switches, the player's quests and
    // the installed popup placeholder.
    ~EventsSidebarTest() override {
        KGameSettings::sidebarComingSoonActive = comingSoon_;
        KGameSettings::sidebarJewelCarnivalComingSoonActive = jewel_;
        KPlayer::quests.reset();
        KPopupPlaceholder::Uninstall();
    }

    // Runs one frame after building but leaves Init to the caller, because tests set levels,
    // events or flags between the two and Init decides the rows from them.
    KQuestsSidebar* Build() {
        sidebar = SidebarArt::Build(canvas);
        Frames(1);
        return sidebar;
    }
    GameObject* Row(const std::string& name) const { return sidebar->gameObject().FindChild(std::string(kRows) + name); }
    // A row that cannot be found also reads as not shown, so a name in a hidden list has to match
    // a real row for its check to mean something.
    bool Shown(const std::string& row) const { return Row(row) && Row(row)->activeSelf(); }
    // Needs an existing row with an element on it; nothing is checked before the pointers are
    // followed.
    std::string SoonText(const std::string& row) const {
        KQuestSidebarElement* element = Row(row)->GetComponent<KQuestSidebarElement>();
        return element->comingSoonText->text();
    }
    // Looks in the list that is actually played, slideShowList. Slides announced by live events
    // are also kept in generatedSlideShowList, which is not searched here.
    bool InSlideshow(const Handle<GameObject>& slide) const {
        return std::find(sidebar->slideShowList.begin(), sidebar->slideShowList.end(), slide) !=
               sidebar->slideShowList.end();
    }
    // Puts an arena that began an hour ago and ends tomorrow straight into the sidebar's fields,
    // so Build must come before it and Init after it. canDie picks the row: true gives the arena
    // row, false the marble challenge row.
    void RunningArena(bool canDie) {
        KArenaData arena;
        arena.start = clock().Now().AddHours(-1);
        arena.end = clock().Now().AddDays(1);
        arena.time = 100;
        arena.canDie = canDie;
        sidebar->arenaData = arena;
        sidebar->arenaDataRead = true;
    }

    GameObject* canvas = nullptr;
    KQuestsSidebar* sidebar = nullptr;
    LiveOpsService* liveOps = nullptr;

private:
    bool comingSoon_;
    bool jewel_;
};

// ---- Which rows show ---------------------------------------------------------------------------

TEST_F(EventsSidebarTest, RowsFollowPassedLevelsEventStatesAndTheRemoteSwitches) {
    // One line of the table. setUp runs between Build and Init, check runs after the rows have
    // been compared, and either may be left empty. The name goes into the trace, so a failure
    // tells which case it belongs to.
    struct Case {
        const char* name;
        int32_t passed;
        bool comingSoon;
        std::function<void(EventsSidebarTest&)> setUp;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
        std::function<void(EventsSidebarTest&)> check;
    };
    const std::vector<Case> cases = {
        {"below the arena with the defaults", 10, true, {},
         {"EventArena", "EventChallenge", "EventTreasureChests"}, {"EventNoEvent", "EventStarChest"},
         [this](EventsSidebarTest&) {
             // With 10 levels passed, both thresholds are still ahead, so each row names its own:
             // 85 for the arena and the challenge, 25 for the treasure chests.
             EXPECT_EQ(this->SoonText("EventArena"), "Beat level 85 to unlock");
             EXPECT_EQ(this->SoonText("EventChallenge"), "Beat level 85 to unlock");
             EXPECT_EQ(this->SoonText("EventTreasureChests"), "Beat level 25 to unlock");
         }},
        {"an arena announced for tomorrow", 90, true,
         [this](EventsSidebarTest&) {
             // 90 levels are past 85, so a level text no longer applies. isChallenge keeps its
             // default of false, which gives the stored date to the arena row; the challenge row
             // has no date and falls back to the general "starts soon" text.
             KQuestSidebarTimerData data;
             data.arenaStart = this->clock().Now().AddDays(1);
             KQuestSidebarTimerData::SetDataOnDevice(data);
         },
         {"EventArena", "EventChallenge"}, {"EventNoEvent"},
         [this](EventsSidebarTest&) {
             auto* arena = KQuestsSidebar::Element(this->sidebar->eventArenaRoot);
             // Asserted rather than expected, because the next line dereferences the start and a
             // row without a countdown has none.
             ASSERT_TRUE(arena->countdownStart());
             EXPECT_EQ(*arena->countdownStart(), this->clock().Now().AddDays(1));
             EXPECT_EQ(this->SoonText("EventArena"), TimeConverter::GetFormattedTime(engine::TimeSpan::FromDays(1), false));
             EXPECT_EQ(this->SoonText("EventChallenge"), "The next challenge starts soon");
         }},
        {"only the arena running, coming soon off", 90, false, [this](EventsSidebarTest&) { this->RunningArena(true); },
         {"EventArena"}, {"EventNoEvent", "EventChallenge", "EventTreasureChests"},
         [this](EventsSidebarTest&) {
             // The treasure chests row is hidden although 90 is past its level 25: with coming
             // soon off, a row needs a running event.
             EXPECT_TRUE(this->sidebar->isArenaActive);
             EXPECT_FALSE(KQuestSidebarElement::ReplaceDots("", 0).size());
             EXPECT_FALSE(KQuestsSidebar::Element(this->sidebar->eventArenaRoot)->IsComingSoon());
         }},
        {"a running marble challenge takes the challenge row", 90, false,
         [this](EventsSidebarTest&) { this->RunningArena(false); }, {"EventChallenge"}, {"EventArena", "EventNoEvent"},
         [this](EventsSidebarTest&) { EXPECT_TRUE(this->sidebar->isChallengeActive); }},
        {"nothing running, coming soon off", 30, false, {}, {"EventNoEvent"},
         {"EventArena", "EventChallenge", "EventTreasureChests", "EventRazoRaviver", "EventStickers"}, {}},
        {"an ended beast event that left beasts", 30, false,
         [this](EventsSidebarTest&) {
             // The event has started and ended, but the stored collection still holds one beast.
             // That is enough to keep the row, while the active flag stays false and the handle
             // gets no slide for it.
             auto event = std::make_shared<RazoRaviver>();
             event->isStarted = true;
             event->hasEnded = true;
             liveOps->RazoRaviver_ = event;
             BeastData beasts;
             // A default-built beast will do, since the row depends on the collection having an
             // entry and not on what the entry says.
             beasts.beastiary.collection.emplace_back();
             KPlayerPrefs::SetRazoRaviverBeastData(engine::JsonRecord::ToText(beasts));
         },
         {"EventRazoRaviver"}, {},
         [this](EventsSidebarTest&) {
             EXPECT_FALSE(this->sidebar->isRazoRaviverActive);
             EXPECT_FALSE(this->InSlideshow(this->sidebar->buttonRazoRaviver));
         }},
        {"jewel carnival coming soon counts down to the ranking event's start", 90, true,
         [this](EventsSidebarTest&) {
             // The jewel carnival has a switch of its own. The loop turns it off before each case,
             // so it has to be turned on here, ahead of Init.
             KGameSettings::sidebarJewelCarnivalComingSoonActive = true;
             KQuestSidebarTimerData::SetJewelCarnivalData(this->clock().Now().AddHours(5));
         },
         {"EventJewelCarnival"}, {},
         [this](EventsSidebarTest&) {
             auto* row = KQuestsSidebar::Element(this->sidebar->eventJewelCarnivalRoot);
             ASSERT_TRUE(row->countdownStart());
             EXPECT_EQ(*row->countdownStart(), this->clock().Now().AddHours(5));
         }},
    };
    // All cases share one fixture, so every pass first clears what the previous one stored and
    // ends by removing its sidebar.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayerPrefs::SetSidebarTimerData("");
        KPlayerPrefs::SetRazoRaviverBeastData("");
        KGameSettings::sidebarJewelCarnivalComingSoonActive = false;
        // Scores add up across cases unless cleared: the case with 30 levels follows one with 90
        // and would otherwise still be past the arena's level.
        KPlayer::GetLevelScores().clear();
        CompleteLevels(c.passed);
        KGameSettings::sidebarComingSoonActive = c.comingSoon;
        // The order matters: levels and switches first, then Build, then setUp, which may write
        // into the built sidebar, and Init last, since it decides the rows.
        Build();
        if (c.setUp) c.setUp(*this);
        sidebar->Init();
        for (const auto& row : c.shown) EXPECT_TRUE(Shown(row)) << row;
        for (const auto& row : c.hidden) EXPECT_FALSE(Shown(row)) << row;
        if (c.check) c.check(*this);
        // The old sidebar is destroyed and given a frame to go before the next pass builds another
        // on the same canvas.
        GameObject::Destroy(&sidebar->gameObject());
        Frames(1);
        // Drops the beast event so that the next case does not find it still stored in the
        // service.
        liveOps->RazoRaviver_.reset();
    }
}

TEST_F(EventsSidebarTest, IsOfferedWhenComingSoonIsOnOrAnEventLevelIsReached) {
    // Either condition is enough on its own. The switch is tried first; with it off, 10 levels are
    // too few and 25, the treasure chests' level, are enough.
    KGameSettings::sidebarComingSoonActive = true;
    EXPECT_TRUE(KQuestsSidebar::IsActive());
    KGameSettings::sidebarComingSoonActive = false;
    CompleteLevels(10);
    EXPECT_FALSE(KQuestsSidebar::IsActive());
    Build();
    // Init on a sidebar that is not offered switches its whole object off instead of showing an
    // empty panel.
    sidebar->Init();
    EXPECT_FALSE(sidebar->gameObject().activeSelf());
    // IsActive is static and works out its answer at each call, so the new levels count without
    // building the sidebar again.
    KPlayer::GetLevelScores().clear();
    CompleteLevels(25);
    EXPECT_TRUE(KQuestsSidebar::IsActive());
}

// ---- The handle's slides -------------------------------------------------------------------------

TEST_F(EventsSidebarTest, SlidesFollowTheFixedOrderThenTheNoEventSlideThenLiveEvents) {
    KGameSettings::sidebarComingSoonActive = false;
    CompleteLevels(30);
    Build();
    GameObject* live = engine::Templates::Instantiate(QuestsSidebarIcon::TemplateName, sidebar->rootEventsIconsGroup.get());
    // The same slide is announced twice on purpose: the expected list holds it once, so a repeated
    // announcement must not add a duplicate.
    CustomEventSystem::Notifier::Instance().Notify(EventSidebarIconMessage(live->handle()));
    CustomEventSystem::Notifier::Instance().Notify(EventSidebarIconMessage(live->handle()));
    // The flags are set in the reverse of the expected order, which shows that CheckActiveButtons
    // imposes the order itself. Init is not called, so the flags stand as written.
    sidebar->isJewelCarnivalActive = true;
    sidebar->isTreasureActive = true;
    sidebar->isChallengeActive = true;
    sidebar->isArenaActive = true;
    sidebar->CheckActiveButtons();
    // The no-event slide is expected even with four events flagged active, and it separates the
    // fixed slides from the live ones.
    const std::vector<Handle<GameObject>> expected = {sidebar->buttonArenaRoot, sidebar->buttonChallengeRoot,
                                                      sidebar->buttonTreasureChestRoot, sidebar->buttonJewelCarnivalRoot,
                                                      sidebar->buttonNoEventRoot, live->handle()};
    EXPECT_EQ(sidebar->slideShowList, expected);
    EXPECT_EQ(sidebar->arenaText->text(),
              TimeConverter::FormatTime10(0, TimeConverter::ShortDateFormats::ShowTwoLargest))
        << "no stored arena: its time is zero";

    // The end message takes the live slide out of the announced ones, but the played list is
    // checked after another CheckActiveButtons, which rebuilds it. The no-event slide is then last
    // again.
    CustomEventSystem::Notifier::Instance().Notify(SidebarContentEndMessage(live->handle()));
    sidebar->CheckActiveButtons();
    EXPECT_EQ(sidebar->slideShowList.back(), sidebar->buttonNoEventRoot);
}

TEST_F(EventsSidebarTest, SlideshowCrossFadesEveryThreeSecondsThroughLiveSlidesAndTheNoEventSlide) {
    // With no event running and coming soon off, the show consists of the no-event slide followed
    // by the two live slides made below.
    KGameSettings::sidebarComingSoonActive = false;
    CompleteLevels(30);
    Build();
    sidebar->Init();
    std::vector<GameObject*> live;
    for (int i = 0; i < 2; ++i) {
        GameObject* slide = engine::Templates::Instantiate(QuestsSidebarIcon::TemplateName, sidebar->rootEventsIconsGroup.get());
        // Live slides start switched off, so finding one active later proves that the slideshow
        // turned it on.
        slide->SetActive(false);
        live.push_back(slide);
        CustomEventSystem::Notifier::Instance().Notify(EventSidebarIconMessage(slide->handle()));
    }
    GameObject* none = sidebar->buttonNoEventRoot.get();
    auto alpha = [](GameObject* o) { return o->GetComponent<engine::CanvasGroup>()->alpha(); };
    constexpr double dt = 1.0 / 60.0;

    // 170 frames at 1/60 s are 2.83 s, just short of the first change at 3 s.
    Frames(170, dt);
    EXPECT_TRUE(none->activeSelf());
    EXPECT_FALSE(live[0]->activeSelf());
    Frames(25, dt);  // 3.25 s: half way through the fade
    EXPECT_TRUE(live[0]->activeSelf());
    EXPECT_NEAR(alpha(live[0]), 0.5f, 0.1f);
    EXPECT_NEAR(alpha(none), 0.5f, 0.1f);
    // 215 frames in all, or 3.58 s. The fade was half done at 3.25 s, so it ends at about 3.5 s;
    // by now the old slide is off and the new one fully opaque.
    Frames(20, dt);
    EXPECT_FALSE(none->activeSelf());
    EXPECT_FLOAT_EQ(alpha(live[0]), 1.0f);

    // 210 frames are 3.5 s, a 3 s wait plus a half-second fade. The total comes to 7.08 s here and
    // 10.58 s after the next batch, each time with a fade finished and the next one not yet begun.
    Frames(210, dt);
    EXPECT_TRUE(live[1]->activeSelf());
    EXPECT_FALSE(live[0]->activeSelf());
    Frames(210, dt);
    EXPECT_TRUE(none->activeSelf()) << "the show wraps to the first slide";
    EXPECT_FALSE(live[1]->activeSelf());
}

// ---- Rows and their countdowns ---------------------------------------------------------------------

TEST_F(EventsSidebarTest, ComingSoonRowsShowTheLevelOrCountDownOnce) {
    // Init is left out, so the row is driven by hand through its own methods and has to be
    // switched on for its countdown to run.
    Build();
    KQuestSidebarElement* row = KQuestsSidebar::Element(sidebar->eventTreasureChestsRoot);
    row->gameObject().SetActive(true);

    // Every run of three dots is replaced, not just the first: 40 appears twice in the result.
    row->EnableComingSoonAfterLevel("Beat ... and ... again", 40);
    EXPECT_EQ(row->comingSoonText->text(), "Beat 40 and 40 again");
    EXPECT_TRUE(row->IsComingSoon());
    EXPECT_FALSE(row->goButtonBanner->activeSelf());
    // A coming-soon row moves to the end of its parent's children, below the rows of events that
    // are running.
    EXPECT_EQ(row->gameObject().parent()->GetChild(row->gameObject().parent()->childCount() - 1), &row->gameObject());

    // Refreshed while counting: only the newer countdown runs.
    row->EnableComingSoonTimer(clock().Now().AddHours(10));
    row->EnableComingSoonTimer(clock().Now().AddHours(1));
    Frames(2);
    EXPECT_EQ(row->comingSoonText->text(), TimeConverter::GetFormattedTime(engine::TimeSpan::FromHours(1), false));
    // Two hours pass on a countdown of one hour. The text must stop at zero and not go negative;
    // the 40 frames give the row time to refresh it.
    clock().Advance(2 * 3600);
    Frames(40);
    EXPECT_EQ(row->comingSoonText->text(), TimeConverter::GetFormattedTime(engine::TimeSpan(), false));

    // Switched off and on again, the countdown resumes.
    row->EnableComingSoonTimer(clock().Now().AddMinutes(30));
    Frames(2);
    row->gameObject().SetActive(false);
    // Ten minutes pass while the row is off. 30 minutes less 10 leaves 20, so the time left has to
    // come from the clock and the start date, not from counting ticks while the row is active.
    clock().Advance(600);
    row->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(row->comingSoonText->text(), TimeConverter::GetFormattedTime(engine::TimeSpan::FromMinutes(20), false));

    // A start that is already past shows zero from the outset.
    row->EnableComingSoonTimer(clock().Now().AddMinutes(-5));
    Frames(1);
    EXPECT_EQ(row->comingSoonText->text(), TimeConverter::GetFormattedTime(engine::TimeSpan(), false));
}

TEST_F(EventsSidebarTest, LiveSlidesHideBelowTheirLevelAndAtTheirEnd) {
    CompleteLevels(10);
    Build();
    GameObject* parent = sidebar->rootEventsIconsGroup.get();
    GameObject* early = engine::Templates::Instantiate(QuestsSidebarIcon::TemplateName, parent);
    // The event needs level 20 and 10 are passed, so Initialize itself hides the slide; no frame
    // is run before the check.
    early->GetComponent<QuestsSidebarIcon>()->Initialize(20, clock().Now().AddDays(2), nullptr, nullptr);
    EXPECT_FALSE(early->activeSelf());

    GameObject* slide = engine::Templates::Instantiate(QuestsSidebarIcon::TemplateName, parent);
    auto* icon = slide->GetComponent<QuestsSidebarIcon>();
    // Level 5 is within the 10 passed, so this slide stays visible and counts down its two
    // minutes.
    icon->Initialize(5, clock().Now().AddMinutes(2), nullptr, sidebar->sidebarButton.get());
    Frames(2);
    EXPECT_TRUE(slide->activeSelf());
    EXPECT_EQ(icon->eventDurationText->text(), TimeConverter::ToTimerString(engine::TimeSpan::FromMinutes(2)));
    // 121 s is one second beyond the end. The slide notices this in its own refresh and switches
    // itself off, without any end message from the test.
    clock().Advance(121);
    Frames(40);
    EXPECT_FALSE(slide->activeSelf());
}

TEST_F(EventsSidebarTest, ALiveEventsRowAndSlideComeFromTheTemplatesTheSidebarAnnounces) {
    CompleteLevels(30);
    Build();
    int clicks = 0;
    // The service is a local that is gone when the lambda returns, yet the row and slide it made
    // live on under the sidebar. The click callback holds clicks by reference, so clicks is
    // declared outside.
    auto make = [&](int32_t minLevel) {
        MapUIService service(std::type_index(typeid(int)), clock().Now().AddHours(3), KSkinEvent::Alchemist, minLevel);
        // The service gets the sidebar's own templates and parents: the row goes under rowsRoot
        // and the slide under rootEventsIconsGroup.
        service.CreateQuestElements(sidebar->elementTemplate, sidebar->rowsRoot, sidebar->iconTemplate,
                                    sidebar->rootEventsIconsGroup, sidebar->eventButtonToggle, [&] { ++clicks; });
        return service.sidebarIcon();
    };
    Handle<GameObject> open = make(20);
    ASSERT_TRUE(open.get());
    EXPECT_TRUE(open->activeSelf());
    EXPECT_EQ(open->GetComponent<QuestsSidebarIcon>()->endTime(), clock().Now().AddHours(3));
    // The test sends no message here, so the slide can be in this list only because creating it
    // announced it to the sidebar.
    EXPECT_TRUE(std::find(sidebar->generatedSlideShowList.begin(), sidebar->generatedSlideShowList.end(), open) !=
                sidebar->generatedSlideShowList.end());
    // The newest row is the last child, which is how the test finds it without a name.
    auto* row = sidebar->rowsRoot->GetChild(sidebar->rowsRoot->childCount() - 1)->GetComponent<KQuestSidebarElement>();
    ASSERT_TRUE(row);
    row->goButton->onClick.Invoke();
    EXPECT_EQ(clicks, 1);

    // Level 40 is above the 30 passed. The slide is still created and its handle is valid, but it
    // starts switched off.
    Handle<GameObject> early = make(40);
    EXPECT_FALSE(early->activeSelf()) << "hidden below the event's level";
}

TEST_F(EventsSidebarTest, AnEndingEventRefreshesTheRowsAndAnEndedMakeoverLeavesThem) {
    KGameSettings::sidebarComingSoonActive = false;
    CompleteLevels(30);
    Build();
    auto makeover = std::make_shared<LioraMakeover>();
    makeover->isActive = true;
    liveOps->LioraMakeover_ = makeover;
    auto beasts = std::make_shared<RazoRaviver>();
    beasts->isActive = true;
    beasts->isStarted = true;
    // The activation window stays open for another day while the event itself ends in a minute, so
    // it is eventEndTime that ends it further down.
    beasts->activationStartTime = clock().Now().AddDays(-1);
    beasts->activationEndTime = clock().Now().AddDays(1);
    beasts->eventEndTime = clock().Now().AddMinutes(1);
    liveOps->RazoRaviver_ = beasts;
    sidebar->Init();
    EXPECT_TRUE(Shown("EventMakeover"));
    EXPECT_TRUE(sidebar->isRazoRaviverActive);

    // The flags change before the event is raised, because the sidebar's handler decides the rows
    // again from them during Invoke.
    makeover->isActive = false;
    makeover->hasEnded = true;
    LiveEvent::OnEventEnd.Invoke(*makeover);
    EXPECT_FALSE(Shown("EventMakeover"));
    EXPECT_FALSE(sidebar->isMakeoverActive);

    // The beast event ends while the rows are decided: the row refresh runs once, without recursing;
    // the hatched beasts keep the row.
    BeastData hatched;
    hatched.beastiary.collection.emplace_back();
    KPlayerPrefs::SetRazoRaviverBeastData(engine::JsonRecord::ToText(hatched));
    // 61 s is past the one-minute end, and no frame runs before SetAvailableEvents, so the end is
    // noticed inside that call.
    clock().Advance(61);
    sidebar->SetAvailableEvents();
    EXPECT_TRUE(beasts->hasEnded);
    EXPECT_FALSE(sidebar->isRazoRaviverActive);
    EXPECT_TRUE(Shown("EventRazoRaviver"));
    // A row kept for its hatched beasts does not count as a running event, so the no-event row
    // appears beside it.
    EXPECT_TRUE(Shown("EventNoEvent"));
    liveOps->LioraMakeover_.reset();
}

TEST_F(EventsSidebarTest, WildWondersButtonShowsTheRunningEventsTimeAndHidesOtherwise) {
    // The button is built on a HUD object of its own under the canvas; no sidebar is needed for
    // it.
    GameObject* hud = GameObject::Create("HUD", canvas);
    hud->AddComponent<engine::RectTransform>()->Stretch();
    GameObject* idle = SidebarArt::BuildWildWondersButton(hud);
    Frames(2);
    EXPECT_FALSE(idle->activeSelf()) << "no event stored: a default, inactive one";
    // Being hidden is not enough: the button must also have stopped refreshing its time.
    EXPECT_FALSE(idle->GetComponent<KRazoRaviverButton>()->refreshing());

    auto event = std::make_shared<RazoRaviver>();
    event->isActive = true;
    event->eventEndTime = clock().Now().AddMinutes(10);
    // The event is stored before the second button is built, so that button finds it running; the
    // first was built without one and stays hidden.
    liveOps->RazoRaviver_ = event;
    GameObject* running = SidebarArt::BuildWildWondersButton(hud);
    Frames(2);
    auto* button = running->GetComponent<KRazoRaviverButton>();
    EXPECT_TRUE(running->activeSelf());
    EXPECT_EQ(button->timeText->text(), TimeConverter::ToTimerString(engine::TimeSpan::FromMinutes(10)));
    EXPECT_FALSE(button->adIndicator->activeSelf()) << "no advertisements on the desktop";
    button->btnClick();
    Frames(2);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupRazoRaviverCollection));
    // 601 s is one second past the ten minutes, and the button hides itself at its next refresh.
    clock().Advance(601);
    Frames(40);
    EXPECT_FALSE(running->activeSelf());
}

// ---- The upcoming-start record ---------------------------------------------------------------------

TEST_F(EventsSidebarTest, UpcomingStartRecordKeepsEveryWritersFieldsAndReadsBadTextAsDefaults) {
    // Text that cannot be parsed must give a default record instead of failing. The first writer
    // below then starts from this same bad text.
    KPlayerPrefs::SetSidebarTimerData("not json {");
    const KQuestSidebarTimerData defaults = KQuestSidebarTimerData::GetSidebarDataFromDevice();
    EXPECT_EQ(defaults.arenaStart, engine::DateTime::MinValue);
    EXPECT_FALSE(defaults.isChallenge);

    KArenaData arena;
    arena.start = clock().Now().AddDays(1);
    // The record stores the reverse of this flag: canDie false is read back as isChallenge true.
    arena.canDie = false;
    KQuestSidebarTimerData::SetArenaData(arena);
    TCData chests;
    // The working data has to be created before its beginning can be set.
    chests.workingData = TCWorkingData{};
    chests.workingData->beginning = clock().Now().AddDays(2);
    KQuestSidebarTimerData::SetTreasureChestData(chests);
    SCData star;
    star.startTime = clock().Now().AddDays(3);
    KQuestSidebarTimerData::SetStarChestData(star);

    // Three writers have saved in turn, each knowing its own fields. All of them being present
    // shows that a writer reads the stored record and changes its part, rather than replacing the
    // whole.
    const KQuestSidebarTimerData read = KQuestSidebarTimerData::GetSidebarDataFromDevice();
    EXPECT_EQ(read.arenaStart, arena.start);
    EXPECT_TRUE(read.isChallenge);
    EXPECT_EQ(read.treasureChestStart, chests.workingData->beginning);
    EXPECT_EQ(read.starChestStart, star.startTime);
    EXPECT_EQ(read.charmedChestStart, engine::DateTime::MinValue) << "the minimum date reads back as written";
    // Looks at the raw text as well: a date nobody set is written out as year 1, not left out.
    EXPECT_NE(KPlayerPrefs::GetSidebarTimerData().find("\"charmedChestStart\":\"0001-01-01T00:00:00"), std::string::npos);
}

// ---- Opening, the quests and their collection ----------------------------------------------------

class EventsSidebarQuestsTest : public EventsSidebarTest {
protected:
    // Builds the sidebar with 30 levels passed and swaps its three quest cards for recording ones.
    // Init is left to each test, so the sidebar meets the recorders from its first refresh.
    EventsSidebarQuestsTest() {
        CompleteLevels(30);
        Build();
        for (size_t i = 0; i < 3; ++i) {
            GameObject* card = GameObject::Create("RecordingCard" + std::to_string(i), sidebar->questsGroup.get());
            cards[i] = card->AddComponent<RecordingCard>();
            // The field holds a handle to the base card type; the sidebar reaches the recorder
            // through the virtual methods.
            sidebar->questsFields[i] = cards[i]->handle<SidebarQuestCard>();
        }
    }
    std::array<RecordingCard*, 3> cards{};
};

TEST_F(EventsSidebarQuestsTest, HandleOpensAndClosesThePanelAndTheCoverLiftsWithQuests) {
    sidebar->Init();
    EXPECT_TRUE(sidebar->questsLockedObject->activeSelf()) << "no quests yet";
    // Goes through the toggle as a player would, so the handle's own wiring opens the panel. The
    // state and the animation change at once, the position during the frames that follow.
    sidebar->sidebarButton->SetIsOn(true);
    EXPECT_TRUE(sidebar->isSidebarOpen());
    EXPECT_TRUE(sidebar->anim->GetCurrentAnimatorStateInfo().IsName(KQuestsSidebar::AnimIn));
    Frames(30);
    EXPECT_NEAR(sidebar->gameObject().FindChild("Panel")->transform().localPosition().x, SidebarArt::kOpenX, 0.5f);
    EXPECT_TRUE(sidebar->blackFader->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(sidebar->eventsAlpha->blocksRaycasts());
    // Input is cut off immediately, while the panel is still sliding; the black fader is checked
    // after the slide.
    sidebar->CloseSidebar();
    EXPECT_FALSE(sidebar->eventsAlpha->blocksRaycasts()) << "a closed panel takes no pointer";
    Frames(30);
    EXPECT_NEAR(sidebar->gameObject().FindChild("Panel")->transform().localPosition().x, SidebarArt::kClosedX, 0.5f);
    EXPECT_FALSE(sidebar->blackFader->GetComponent<engine::Image>()->enabled());

    KPlayer::quests = std::vector<Quest>{MakeQuest("a", 0, 5), MakeQuest("b", 1, 5), MakeQuest("c", 2, 5)};
    // Hands the quests out by position, so quest "b" at index 1 lands on card 1.
    sidebar->RefreshQuests();
    EXPECT_FALSE(sidebar->questsLockedObject->activeSelf());
    EXPECT_EQ(cards[1]->quest.title, "b");
    EXPECT_EQ(cards[2]->switchedOn, 2) << "each refresh switches every card on again";
}

TEST_F(EventsSidebarQuestsTest, CompletedCardsAreCollectedInTurnThenTheQuestsPopupAndPanelClose) {
    // The first and last quests are complete, the middle one is not, so the collection has to skip
    // index 1.
    KPlayer::quests = std::vector<Quest>{MakeQuest("a", 5, 5), MakeQuest("b", 1, 5), MakeQuest("c", 5, 5)};
    sidebar->Init();
    manager->ShowPopupNow(PopupType::PopupQuests);
    Frames(2);
    sidebar->OpenSidebar(false);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupQuests));

    sidebar->CheckQuestsFinished();
    // One card at a time: card 2 is complete too, but must wait until card 0 reports its end.
    EXPECT_EQ(cards[0]->collected, std::vector<int32_t>{0});
    EXPECT_TRUE(cards[2]->collected.empty());
    // The card's collection replaced its quest.
    cards[0]->quest = MakeQuest("a2", 0, 5);
    // Ending one collection looks for the next completed card. Card 0 already holds an unfinished
    // quest, 0 of 5, so the search goes on to index 2.
    cards[0]->onEnd();
    EXPECT_EQ(cards[2]->collected, std::vector<int32_t>{2});
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupQuests));
    cards[2]->quest = MakeQuest("c2", 0, 5);
    // No completed card is left now, so this last callback closes the popup and the panel; the
    // frames let both finish.
    cards[2]->onEnd();
    Frames(30);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupQuests));
    EXPECT_FALSE(sidebar->isSidebarOpen());
}

TEST_F(EventsSidebarQuestsTest, OpenedToIgnoreQuestsCollectsNothingUntilOpenedNormallyAgain) {
    KPlayer::quests = std::vector<Quest>{MakeQuest("a", 5, 5), MakeQuest("b", 1, 5), MakeQuest("c", 1, 5)};
    sidebar->Init();
    // Opening with true sets shouldIgnoreQuests, which holds back the completed first card.
    sidebar->OpenSidebar(true);
    sidebar->CheckQuestsFinished();
    // The second check is deliberate: the flag must survive the first one and not be used up by
    // it.
    sidebar->CheckQuestsFinished();
    EXPECT_TRUE(cards[0]->collected.empty());
    EXPECT_TRUE(sidebar->shouldIgnoreQuests);
    sidebar->CloseSidebar();
    // Opening with false clears the flag, and the same unchanged quest is then collected.
    sidebar->OpenSidebar(false);
    sidebar->CheckQuestsFinished();
    EXPECT_EQ(cards[0]->collected, std::vector<int32_t>{0});
}

TEST_F(EventsSidebarQuestsTest, UnlockOpensThePanelThenScrollsToTheQuestsAndLiftsTheCover) {
    sidebar->Init();
    // Starts a sequence that runs over several frames. After one frame the panel is open and the
    // handle locked against input, but the cover is still in place.
    sidebar->UnlockQuests();
    Frames(1);
    EXPECT_TRUE(sidebar->isSidebarOpen());
    EXPECT_TRUE(sidebar->anim->GetBool("QuestUnlock"));
    EXPECT_FALSE(sidebar->sidebarButton->interactable());
    EXPECT_TRUE(sidebar->questsLockedObject->activeSelf());
    Frames(150);  // 2.5 s
    // By now the sequence must have undone its own settings: the animator flag is off and the
    // handle can be used again, or the player could not close the panel.
    EXPECT_FALSE(sidebar->questsLockedObject->activeSelf());
    EXPECT_FALSE(sidebar->anim->GetBool("QuestUnlock"));
    EXPECT_TRUE(sidebar->sidebarButton->interactable());
    EXPECT_FLOAT_EQ(sidebar->questsAlpha->alpha(), 1.0f);
}

}  // namespace
