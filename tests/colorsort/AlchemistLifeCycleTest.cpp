// The colour-sort event's life on the map: its start, its end with or without the failed screen,
// its map icon and sidebar entry, and the deep link.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "foundation/TimeProvider.h"
#include "AlchemistFixture.h"
#include "events/legacy/PopupEventIntro.h"
#include "engine/ui/Button.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/DeepLinkShowAlchemistMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "foundation/messages/SidebarContentEndMessage.h"

namespace colorsorttest {
namespace {

using ColorSort::Alchemist;
using ColorSort::AlchemistPlayerLevelData;
using CustomEventSystem::Notifier;

// What the player is shown, by kind.
enum class Shown { Intro, Failed, Info, Other };

// Follows one event from its start on the map to its end, driving it with the messages the map,
// sidebar and deep link send. OpenMap loads the scene and announces it, and the event answers with
// popups, which Shows closes one by one and sorts into kinds. Because Shows empties the stack, a
// test calls it after the first map visit to clear the start's screens before looking for later
// ones. Time is moved by editing the live configuration, not by changing the clock.
class AlchemistLifeCycleTest : public AlchemistTest {
protected:
    // The map scene opens and says so, as every map scene does.
    void OpenMap() {
        // The scene has to be open before the message goes out, since the listeners act on the map
        // that is active then.
        Enter("SceneMap");
        Notifier::Instance().Notify(CustomEventSystem::SceneMapLoadedMessage(1));
        Frames(1);
    }
    // Closes what it reports, so a second call returns only what was opened in between. The guard
    // of 20 ends the loop if popups keep reopening.
    std::vector<Shown> Shows() {
        std::vector<Shown> out;
        for (int guard = 0; guard < 20 && popups->popupStack.Top(); ++guard) {
            const auto top = popups->popupStack.Top();
            Shown kind = Shown::Other;
            if (top->type == PopupType::PopupAlchemistInfo) kind = Shown::Info;
            if (top->type == PopupType::PopupEventIntro && !top->param.empty()) {
                const auto* intro = std::any_cast<Popups::PopupEventIntroConfig>(&top->param.front());
                // The intro and the failed screen share one popup type and are told apart by their
                // end time: the failed screen has no countdown and carries the minimum date. A
                // parameter of another type counts as an intro, and a popup without parameters
                // stays Other.
                kind = intro && intro->End == engine::DateTime::MinValue ? Shown::Failed : Shown::Intro;
            }
            out.push_back(kind);
            popups->HidePopup();
            Frames(1);
        }
        return out;
    }
    // Moves the event's window into the past without ending it, as the clock would.
    static void RunOut(Alchemist& event) {
        // Only the window changes; HasEnded stays as it was, so the event is out of time but has
        // not been closed.
        event.Config()->End = TimeProvider::Current().Now() - engine::TimeSpan::FromMinutes(1);
    }
};

TEST_F(AlchemistLifeCycleTest, AnActiveEventStartsOnTheMapWithItsIntroAndTickets) {
    Alchemist& event = MakeEvent();
    event.PlayerData().RemainingTickets = 5;  // left from before: the start sets the count anew
    OpenMap();
    EXPECT_TRUE(event.HasStarted());
    EXPECT_EQ(event.GetTicketCount(), 2);
    // The report carries the change and not the new count: from five left over to the two start
    // tickets is -3.
    EXPECT_EQ(TicketReports(), (std::vector<std::pair<int, std::string>>{{-3, "Eventstart"}}));
    const auto started = SentRecords("event_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].data["event_name"], "Alchemist");
    EXPECT_EQ(started[0].data["event_type"], "MapNormal");
    // The order matters: the intro is on top, and the info screen is seen once it closes.
    EXPECT_EQ(Shows(), (std::vector<Shown>{Shown::Intro, Shown::Info}));

    // Started once: a later map visit shows nothing and gives nothing.
    OpenMap();
    EXPECT_TRUE(Shows().empty());
    EXPECT_EQ(TicketReports().size(), 1u);
}

TEST_F(AlchemistLifeCycleTest, AnEventOpenToLaterPlayersOrNotYetOpenDoesNotStart) {
    Alchemist& event = MakeEvent();
    // The window is still open, so the level requirement alone keeps the event from starting.
    event.Config()->MinLevel = 5;
    OpenMap();
    EXPECT_FALSE(event.HasStarted());
    EXPECT_TRUE(Shows().empty());
}

TEST_F(AlchemistLifeCycleTest, AnEventWonToTheEndIsEndedOnTheMapWithoutAnyScreen) {
    Alchemist& event = MakeEvent();
    // Marks the event as started without a map visit, so no intro is waiting when the map opens
    // below.
    event.Config()->StartLiveOps();
    // Three won out of three configured, which is what lets the map visit end the event although
    // its window has a day left.
    event.PlayerData().Levels.assign(3, AlchemistPlayerLevelData{3, true});
    std::vector<std::type_index> ended;
    auto watch = Notifier::Instance().Subscribe<ContentEndMessage>(
        [&](const ContentEndMessage& m) { ended.push_back(m.ContentType); });
    OpenMap();
    EXPECT_TRUE(event.HasEnded());
    // The message must arrive exactly once and name the event by its type.
    EXPECT_EQ(ended, (std::vector<std::type_index>{typeid(Alchemist)}));
    EXPECT_EQ(SentRecords("event_ended").size(), 1u);
    EXPECT_TRUE(Shows().empty());  // neither the failed screen nor the reward
}

TEST_F(AlchemistLifeCycleTest, TheFailedScreenShowsOnceAndOnlyToThoseItConcerns) {
    struct Case {
        const char* what;
        bool enteredScene;
        bool endsWhileOnMap;  // else it ran out elsewhere and the map opens later
        bool failedShown;
    };
    const Case cases[] = {
        {"ran out elsewhere, entered the event", true, false, true},
        {"ran out elsewhere, never entered", false, false, false},
        {"ended on the map, never entered", false, true, true},
        {"ended on the map, entered", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Alchemist& event = MakeEvent();
        OpenMap();
        // Clears the intro and info screens of the start, so that the checks below see only what
        // the end brings.
        Shows();
        // Set directly, so that each row decides whether the player counts as having entered the
        // event.
        event.PlayerData().SceneLoaded = c.enteredScene;
        if (c.endsWhileOnMap) {
            // On the map the end is announced to whoever is playing, so the failed screen appears
            // whether or not the event was entered.
            event.End();
        } else {
            // Away from the map nothing may be shown when the event ends. The screen waits for the
            // next map visit, and then only for a player who had entered.
            Enter("SceneAlchemist");
            RunOut(event);
            event.End();
            EXPECT_TRUE(Shows().empty());
            OpenMap();
        }
        EXPECT_EQ(Shows(), c.failedShown ? std::vector<Shown>{Shown::Failed} : std::vector<Shown>{});
        // The mark is set by showing the screen, not by the end itself: in the row that shows
        // nothing it stays false.
        EXPECT_EQ(event.PlayerData().SawFailScreen, c.failedShown);
        OpenMap();
        EXPECT_TRUE(Shows().empty());  // once at most
    }
}

TEST_F(AlchemistLifeCycleTest, TheMapIconAndSidebarBannerOpenTheEventAndGoWhenItEnds) {
    Alchemist& event = MakeEvent();
    OpenMap();
    Shows();
    // Plain objects take the place of the map's event bar and the sidebar's containers; the
    // messages below pass their handles, and the event adds its own children to them.
    auto* bar = engine::GameObject::Create("EventsRoot");
    auto* iconTemplate = engine::GameObject::Create("EventIcon");
    auto* rows = engine::GameObject::Create("SidebarRows");
    auto* icons = engine::GameObject::Create("SidebarIcons");
    std::vector<engine::GameObject*> sidebarIconsRemoved;
    auto removed = Notifier::Instance().Subscribe<SidebarContentEndMessage>(
        [&](const SidebarContentEndMessage& m) { sidebarIconsRemoved.push_back(m.QuestSidebarIconReference.get()); });
    Notifier::Instance().Notify(CustomEventSystem::SceneMapHUDEventIconMessage(bar->handle(), iconTemplate->handle()));
    Notifier::Instance().Notify(
        CustomEventSystem::QuestSidebarLoadedMessage("", rows->handle(), "", icons->handle(), {}));

    engine::GameObject* icon = bar->FindChild("Alchemist");
    // Fatal, because the icon is used below; the two size checks protect the front() calls in the
    // same way.
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(rows->children().size(), 1u);
    ASSERT_EQ(icons->children().size(), 1u);
    // The switch starts at once; the map goes with the next frame, so both are tapped first.
    for (engine::GameObject* tapped : {icon, rows->children().front().get()}) {
        // Cleared before each tap, so that the banner cannot pass on the name left by the icon.
        KSceneLoading::sceneToLoad.clear();
        auto* button = tapped->GetComponentInChildren<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
        EXPECT_EQ(KSceneLoading::sceneToLoad, "SceneAlchemist");
    }

    event.End();
    // The entries are switched off but remain children of their containers, so they can still be
    // examined here.
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FALSE(rows->children().front()->activeSelf());
    // The sidebar icon is reported by message instead, and the comparison by address shows that it
    // is the very object the event had added.
    EXPECT_EQ(sidebarIconsRemoved, (std::vector<engine::GameObject*>{icons->children().front().get()}));
    Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneAlchemist");

    // An ended event puts nothing on a map built later.
    auto* laterBar = engine::GameObject::Create("LaterRoot");
    auto* laterTemplate = engine::GameObject::Create("EventIcon");
    Notifier::Instance().Notify(CustomEventSystem::SceneMapHUDEventIconMessage(laterBar->handle(), laterTemplate->handle()));
    EXPECT_TRUE(laterBar->children().empty());
}

TEST_F(AlchemistLifeCycleTest, EndingLogsMarksThenTellsTheMap) {
    Alchemist& event = MakeEvent();
    OpenMap();
    Shows();
    bool endedWhenTold = false;
    auto watch = Notifier::Instance().Subscribe<ContentEndMessage>([&](const ContentEndMessage&) {
        // Evaluated inside the callback because the order is the point: by the time the message
        // arrives, the event must be marked as ended, the failed screen as seen and the analytics
        // record sent. Checked after End, the same conditions would say nothing about the order.
        endedWhenTold = event.HasEnded() && event.PlayerData().SawFailScreen && !SentRecords("event_ended").empty();
    });
    event.End();
    EXPECT_TRUE(endedWhenTold);
    EXPECT_LE((TimeProvider::Current().Now() - event.EndTime()).TotalSeconds(), 5.0);
}

TEST_F(AlchemistLifeCycleTest, TheIntroShowsTheSkinsTextsAndCountdownAndItsPlayButtonClosesIt) {
    // This test looks at the popup's own widgets and not just its parameters, so the real template
    // has to be registered before the map opens it.
    PopupEventIntro::RegisterTemplate();
    // Replaces the whole table with one entry; other texts still read as their keys.
    KLocalization::SetTexts("EN", {{"alchemist_description_failed", "The potions went cold."}});
    Alchemist& event = MakeEvent();
    OpenMap();
    auto* intro = engine::World::Current().FindObjectOfType<PopupEventIntro>();
    ASSERT_NE(intro, nullptr);
    EXPECT_NE(intro->title->text(), "");
    EXPECT_TRUE(intro->timerUI->gameObject().activeSelf());
    EXPECT_NE(intro->timerUI->text->text(), "");
    EXPECT_NE(intro->background->sprite(), nullptr);
    intro->playButton->onClick.Invoke();
    // Closing is given 60 frames before the popup is expected to be gone.
    Frames(60);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupEventIntro));
    // Removes the info screen that follows the intro, leaving the stack empty for the failed
    // screen.
    DrainPopups();

    event.End();  // on the map, unfinished: the failed screen, without a countdown
    // Searched for again, since the intro found earlier has been closed.
    auto* failed = engine::World::Current().FindObjectOfType<PopupEventIntro>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->description->text(), "The potions went cold.");
    EXPECT_FALSE(failed->timerUI->gameObject().activeSelf());
}

TEST_F(AlchemistLifeCycleTest, TheDeepLinkOpensTheIntroWhileTheEventRuns) {
    Alchemist& event = MakeEvent();
    Notifier::Instance().Notify(CustomEventSystem::DeepLinkShowAlchemistMessage{});
    // The link brings up the intro alone, without the info screen that follows it on a first map
    // visit.
    EXPECT_EQ(Shows(), std::vector<Shown>{Shown::Intro});
    // The event is not marked as ended here; being past its window is enough for the link to be
    // ignored.
    RunOut(event);
    Notifier::Instance().Notify(CustomEventSystem::DeepLinkShowAlchemistMessage{});
    EXPECT_TRUE(Shows().empty());
}

}  // namespace
}  // namespace colorsorttest
