// A classic quest card: its three looks by the time to its quest's start, activation, the swap
// and the two advertisements, the go action per kind, and the collection of a completed quest;
// the quests popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "garden/KPopupGetPotion.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/hud/SidebarArt.h"
#include "map/quests/KPopupQuests.h"
#include "map/quests/KQuestCard.h"
#include "map/quests/KQuests.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/Quest.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/HeaderFixture.h"
#include "support/PopupFixture.h"

namespace {

using QuestType = KQuests::QuestType;
using PopupType = KSingletonePopupController::PopupType;

// Builds a quest that pays potions, with the list's usual numbers as defaults. A quest counts as
// completed when the completed number reaches the required one, as in 1 of 1 or 5 of 5. For an
// inactive quest the start is the moment it is due to begin, and for an active one the moment it
// began.
Quest MakeQuest(const std::string& title, QuestType type, bool active, engine::DateTime start,
                int32_t required = 5, int32_t completed = 0, int32_t reward = 300) {
    return Quest(title, "", "", required, completed, reward, KQuests::RewardType::POTIONS, type, start,
                 active, KBallType::red, KBallType::any, KQuests::QuestCondition::NORMAL);
}

// The fixture for the card, the sidebar and the quests popup. The player has finished 50 of 80
// levels and stands on that level's map part, no video is ready, and time moves only when a test
// moves it. A test fills the player's list with SetList, switches a card on with Card, presses its
// buttons, and then compares the card, the stored list, the open popups and the recorded saves.
class QuestCardTest : public testsupport::PopupTest, public testsupport::HeaderRig {
protected:
    QuestCardTest() {
        chapters.SetLevelCount(80);
        KGameSettings::ClearMapParts();
        KLocalization::SetTexts("EN", {{"hours", "h"}, {"minutes", "m"}, {"seconds", "s"}});
        KQuestCard::RegisterTemplates();
        KPopupGetPotion::RegisterTemplate();
        KPopupQuests::RegisterTemplate();
        KSceneMap::ResetStatics();
        // A fixed seed makes the drawn goals the same in every run. KQuests is one shared
        // instance, so the current card is cleared too, or it could still refer to a card of an
        // earlier test.
        KQuests::Instance()->random = engine::Random(46);
        KQuests::Instance()->currentQuestCard = {};
        CompleteLevels(50);
        // The go button opens a level popup directly only while the player's own part is shown, so
        // that is the starting state here.
        KSceneMap::currentMapPart = KSceneMap::GetMapPart(50);
        // A card shows its reduce-cooldown button only with a video ready, so a test that needs it
        // sets this before it makes the card.
        videos->ready = false;
        fields = engine::GameObject::Create("QuestsFields");
        fields->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 400});
        // The layout sets the width of the cards and leaves their height alone, so the height read
        // by the tests is the one the card chose for its look.
        auto* layout = fields->AddComponent<engine::VerticalLayoutGroup>();
        layout->childControlWidth = true;
        layout->childControlHeight = false;
        // Taken once, so that every start time in a test is measured from the same moment. An hour
        // back is the start of quests already under way.
        now = clock().Now();
        past = now.AddHours(-1);
        KPopupPlaceholder::Install();
    }
    ~QuestCardTest() override {
        KPopupPlaceholder::Uninstall();
        for (const char* name : {"QuestCard", "PopupGetPotion", "PopupQuests"})
            engine::Templates::Unregister(name);
        // The quest list is static, so it is dropped here and does not reach the next test.
        KPlayer::quests.reset();
        KSceneMap::ResetStatics();
        KGameSettings::ClearMapParts();
    }

    // The list: the three cards' quests, then a queue.
    void SetList(std::vector<Quest> cards) {
        cards.push_back(MakeQuest("quest3", QuestType::BALLS, false, now));
        cards.push_back(MakeQuest("quest1", QuestType::VIZOZUD, false, now));
        cards.push_back(MakeQuest("quest2", QuestType::BOOSTERS, false, now));
        KPlayer::quests = cards;
    }
    // A card switched on with the list's quest at `index`, the way the sidebar does it.
    KQuestCard* Card(size_t index) {
        engine::GameObject* object = engine::Templates::Instantiate("QuestCard", fields);
        object->SetActive(false);
        auto* card = object->GetComponent<KQuestCard>();
        card->quest = (*KPlayer::quests)[index];
        object->SetActive(true);
        return card;
    }
    // An empty handle counts as not shown, and so does an object whose parent is off. The buttons
    // of a hidden look therefore read as hidden even if they are switched on themselves.
    static bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object.get() && object->activeInHierarchy();
    }
    static bool Shown(const engine::Handle<engine::Button>& button) {
        return button.get() && button->gameObject().activeInHierarchy();
    }
    static float Height(KQuestCard* card) {
        return card->gameObject().GetComponent<engine::RectTransform>()->sizeDelta().y;
    }
    static engine::Vector2 At(engine::RectTransform* rt) { return rt->anchoredPosition(); }
    // Moves the clock and the frames together in steps of a tenth of a second, so a countdown sees
    // time pass as it would in play. The number of steps is cut to a whole one: 3.5 seconds make
    // 35 steps, while 0.29 would make only 2.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            clock().Advance(0.1);
            Frames(1, 0.1);
        }
    }

    engine::GameObject* fields = nullptr;
    engine::DateTime now, past;
};

TEST_F(QuestCardTest, TheLookFollowsTheTimeToTheQuestsStart) {
    // The limit lies at five hours: 299 minutes ahead still counts down and 300 is grey. A ready
    // video adds its button to the countdown, but it does not change the look of a quest a day
    // away.
    const struct {
        const char* name;
        double minutesAhead;
        bool adReady;
        bool countdown, grey;
        const char* text;
    } cases[] = {
        {"4 h 59 min ahead: a countdown", 299, false, true, false, "4h : 59m : 0s"},
        {"the same with a reduce-cooldown video ready", 299, true, true, false, "4h : 59m : 0s"},
        {"5 h ahead: grey", 300, false, false, true, ""},
        {"a day ahead: grey", 1440, true, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        videos->ready = c.adReady;
        SetList({MakeQuest("waiting", QuestType::GARDEN, false, now.AddMinutes(c.minutesAhead)),
                 MakeQuest("b", QuestType::FLOWERS, true, past),
                 MakeQuest("c", QuestType::COMBOS, true, past)});
        KQuestCard* card = Card(0);
        EXPECT_FALSE(Shown(card->questRoot));
        EXPECT_EQ(Shown(card->timerRoot), c.countdown);
        EXPECT_EQ(Height(card), c.grey ? KQuestCard::kGreyHeight : KQuestCard::kTimerHeight);
        if (c.countdown) {
            EXPECT_EQ(card->timer->text(), c.text);
            EXPECT_EQ(Shown(card->replaceQuestAdButton), c.adReady);
            // The timer makes room for the video button. Both the text and its icon move 208.8
            // units left and 10.6 down, for instance from 113.57 to -95.23, so their distance from
            // each other stays the same.
            const engine::Vector2 expected =
                c.adReady ? engine::Vector2{-95.23f, -12.4f} : engine::Vector2{113.57f, -1.8f};
            EXPECT_EQ(At(card->timer->gameObject().GetComponent<engine::RectTransform>()), expected);
            EXPECT_EQ(At(card->timeIcon.get()),
                      (c.adReady ? engine::Vector2{-157.4f, -12.4f} : engine::Vector2{51.4f, -1.8f}));
        }
        // Showing a waiting quest must not start it.
        EXPECT_FALSE((*KPlayer::quests)[0].isActive);
        // The frame after the destruction lets the card leave the list's parent before the next
        // case adds its own.
        engine::GameObject::Destroy(&card->gameObject());
        Frames(1);
    }
}

TEST_F(QuestCardTest, TheCountdownEndsInAnActiveGeneratedQuestStartedThen) {
    SetList({MakeQuest("quest1", QuestType::GARDEN, false, now.AddSeconds(2)),
             MakeQuest("b", QuestType::FLOWERS, true, past), MakeQuest("c", QuestType::COMBOS, true, past)});
    KQuestCard* card = Card(0);
    ASSERT_TRUE(Shown(card->timerRoot));
    // Forgets the saves made so far, so that the first one found below is the activation's.
    saves.clear();
    // The quest is due after 2 seconds, so this runs 1.5 seconds past its start.
    Seconds(3.5);
    const Quest& stored = (*KPlayer::quests)[0];
    EXPECT_TRUE(stored.isActive);
    EXPECT_NE(stored.title, "quest1") << "a goal was drawn";
    // A match at position 0 means that the title begins with this text; the rest of it depends on
    // the goal drawn.
    EXPECT_EQ(stored.title.rfind("quest_garden_upgrade ", 0), 0u);
    // The stored start is the moment of the activation and not the planned one, so it lies after
    // the 2 seconds and no later than the clock.
    EXPECT_GT(stored.startTime, now.AddSeconds(2));
    EXPECT_LE(stored.startTime, clock().Now());
    EXPECT_EQ(stored.startedOnLevel, 50);
    EXPECT_EQ(card->quest.title, stored.title);
    EXPECT_TRUE(Shown(card->questRoot));
    EXPECT_FALSE(Shown(card->timerRoot));
    EXPECT_TRUE(Shown(card->swap));
    EXPECT_TRUE(Shown(card->newQuest));
    EXPECT_EQ(Height(card), KQuestCard::kQuestHeight);
    ASSERT_FALSE(saves.saves().empty());
    EXPECT_EQ(saves.saves().front().description, "QuestActivate");
}

TEST_F(QuestCardTest, ACardShowsItsQuestsTitleProgressAndReward) {
    // 50 of 200 is a quarter, which is the fill expected of the bar below.
    SetList({MakeQuest("Burst 200 red marbles", QuestType::BALLS, true, past, 200, 50, 200),
             MakeQuest("b", QuestType::FLOWERS, true, past), MakeQuest("c", QuestType::COMBOS, true, past)});
    KQuestCard* card = Card(0);
    EXPECT_EQ(card->title->text(), "Burst 200 red marbles");
    EXPECT_EQ(card->completedCount->text(), "50 / 200");
    EXPECT_EQ(card->rewardAmount->text(), "x200");
    EXPECT_FLOAT_EQ(card->scrollBar->fillAmount(), 0.25f);
    EXPECT_FALSE(Shown(card->newQuest));
    EXPECT_TRUE(Shown(card->questRoot));
}

TEST_F(QuestCardTest, SwitchingOnAgainLeavesOneActionOnEachButton) {
    SetList({MakeQuest("a", QuestType::GARDEN, true, past), MakeQuest("b", QuestType::FLOWERS, true, past),
             MakeQuest("c", QuestType::COMBOS, true, past)});
    KQuestCard* card = Card(0);
    // With the first switch-on in Card this makes four. If each one added a listener without
    // removing the last, a single press of the swap button would swap several times.
    for (int i = 0; i < 3; ++i) {
        card->gameObject().SetActive(false);
        card->gameObject().SetActive(true);
    }
    for (const auto* button :
         {card->go.get(), card->swap.get(), card->replaceQuestAdButton.get(), card->swapQuestAdButton.get()})
        EXPECT_EQ(button->onClick.listenerCount(), 1) << button->gameObject().name();
}

TEST_F(QuestCardTest, TheSwapButtonQueuesAnotherQuestAndTheSwapVideoStartsItAtOnce) {
    SetList({MakeQuest("a", QuestType::GARDEN, true, past), MakeQuest("b", QuestType::FLOWERS, true, past),
             MakeQuest("c", QuestType::COMBOS, true, past)});
    KQuestCard* card = Card(0);
    saves.clear();
    // The garden quest leaves the list and the first waiting quest takes the last card's place:
    // GARDEN, FLOWERS, COMBOS, BALLS becomes FLOWERS, COMBOS, BALLS. So the card moves behind its
    // siblings, and its quest is now element 2.
    card->swap->onClick.Invoke();
    EXPECT_EQ(card->quest.questType, QuestType::BALLS) << "the next quest of the queue";
    EXPECT_FALSE(card->quest.isActive);
    // 300 minutes is exactly the limit of the grey look, which explains the height expected below.
    EXPECT_EQ(card->quest.startTime, now.AddMinutes(300));
    EXPECT_EQ(saves.saves().front().description, "QuestSwap");
    EXPECT_EQ(card->gameObject().GetSiblingIndex(), fields->childCount() - 1) << "moved after its siblings";
    EXPECT_EQ((*KPlayer::quests)[2].questType, QuestType::BALLS);
    EXPECT_EQ(Height(card), KQuestCard::kGreyHeight) << "five hours away";

    // Turned on only now, since the plain swap above needs no video. The swap by video takes the
    // next quest of the queue, VIZOZUD, into the same place and skips the five hours.
    videos->ready = true;
    card->swapQuestAdButton->onClick.Invoke();
    EXPECT_EQ(videos->lastPlacement, "questSwap");
    EXPECT_TRUE(card->quest.isActive) << "the swapped-in quest starts at once";
    EXPECT_EQ(card->quest.questType, QuestType::VIZOZUD);
    EXPECT_TRUE((*KPlayer::quests)[2].isActive);
    ASSERT_FALSE(CallsOf("EvAdWatched").empty());
}

TEST_F(QuestCardTest, TheReduceCooldownVideoStartsTheWaitingQuestNow) {
    videos->ready = true;
    SetList({MakeQuest("quest1", QuestType::FLOWERS, false, now.AddMinutes(60)),
             MakeQuest("b", QuestType::GARDEN, true, past), MakeQuest("c", QuestType::COMBOS, true, past)});
    KQuestCard* card = Card(0);
    ASSERT_TRUE(Shown(card->replaceQuestAdButton));
    card->replaceQuestAdButton->onClick.Invoke();
    // The two videos are told apart by their placement: questTime shortens the wait, questSwap
    // changes the quest.
    EXPECT_EQ(videos->lastPlacement, "questTime");
    EXPECT_TRUE((*KPlayer::quests)[0].isActive);
    EXPECT_TRUE(Shown(card->questRoot));
    // Time goes on so that a countdown left running after the activation would have its chance to
    // touch the quest again.
    Seconds(2);
    EXPECT_TRUE((*KPlayer::quests)[0].isActive) << "the countdown ended with the activation";
}

TEST_F(QuestCardTest, TheGoButtonLeadsToWhereTheQuestProgresses) {
    SetList({MakeQuest("a", QuestType::BALLS, true, past), MakeQuest("b", QuestType::FLOWERS, true, past),
             MakeQuest("c", QuestType::COMBOS, true, past)});
    KQuestCard* card = Card(0);

    // On the player's own part: the level popup of the next level.
    manager->ShowPopupNow(PopupType::PopupQuests);
    card->go->onClick.Invoke();
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupQuests));
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_EQ(KMetaData::CurrentLevel(), 51);
    // Each step closes its popups, so that the next check cannot be met by a popup left open from
    // before.
    manager->HideAllPopups();

    // With one level left unscored: that last level.
    CompleteLevels(79);
    // The shown part has to follow the new progress, or the button would take the path for another
    // part, which is tried last.
    KSceneMap::currentMapPart = KSceneMap::GetMapPart(79);
    card->go->onClick.Invoke();
    EXPECT_EQ(KMetaData::CurrentLevel(), 80);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLevelPlay));
    manager->HideAllPopups();

    // Another part is shown: the player's part is loaded and the level waits for the pin.
    CompleteLevels(50);
    // Part 1 is not the part of level 50, so the button must change the part first and may not
    // open the level popup yet.
    KSceneMap::currentMapPart = 1;
    card->go->onClick.Invoke();
    EXPECT_EQ(KSceneMap::currentMapPart, KSceneMap::GetMapPart(50));
    EXPECT_EQ(KMetaData::CurrentLevel(), 51);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_FALSE(SentRecords("quest_interaction").empty());
}

TEST_F(QuestCardTest, GardenAndTribeQuestsGoToTheirOwnPlaces) {
    SetList({MakeQuest("a", QuestType::GARDEN, true, past), MakeQuest("b", QuestType::TRIBES, true, past),
             MakeQuest("c", QuestType::COMBOS, true, past)});
    KQuestCard* garden = Card(0);
    garden->go->onClick.Invoke();
    // No garden scene in this game: the garden's notice, and nothing else over it.
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupInfo));
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupBlocker));
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLevelPlay));
    manager->HideAllPopups();

    // The quest in the second place of the list. Like the garden quest it must not fall through to
    // the level popup, where a BALLS quest leads.
    KQuestCard* tribes = Card(1);
    tribes->go->onClick.Invoke();
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupTribes));
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLevelPlay));
}

TEST_F(QuestCardTest, CollectingACompletedQuestHandsOverItsPotionsAndCountsDownToTheNext) {
    SetList({MakeQuest("done", QuestType::GARDEN, true, past, 1, 1, 300),
             MakeQuest("b", QuestType::FLOWERS, true, past), MakeQuest("c", QuestType::COMBOS, true, past)});
    // Makes the map leave out the level popup that could otherwise follow the potion popup; the
    // last check of this test depends on it.
    KPlayerAvatar::skipOpenPopup = true;
    KQuestCard* card = Card(0);
    const int32_t potions = KPlayer::GetPlayerPotions();
    int32_t next = 0;
    saves.clear();
    // The action is not run at the end of the animation but kept until the potion popup is closed.
    // Until the hand-over the blocker popup stays open.
    card->PlayCollectingAnim([&] { ++next; }, 0);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupBlocker));
    Frames(60, 1.0 / 60);  // the animation reaches its hand-over
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupBlocker));
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 300);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupGetPotion));
    // The collection may save more than once, so all saves are searched. The one wanted names the
    // quest's kind and amount and writes the potions alone.
    const bool saved = std::any_of(saves.saves().begin(), saves.saves().end(), [](const auto& s) {
        return s.description == "PotionUpdateQuestGarden300" &&
               s.parts == KSaveLoad::Parts{{DBSaveParameter::Potion}};
    });
    EXPECT_TRUE(saved);
    ASSERT_EQ(CallsOf("EvQuestGiftTaken").size(), 1u);
    EXPECT_EQ(card->quest.questType, QuestType::BALLS) << "the replacement from the queue";
    EXPECT_FALSE(card->quest.isActive);
    EXPECT_EQ(KPlayerPrefs::GetQuestCompletedCount(), 1);
    // The card turns to its replacement a little after the hand-over. The timer height means that
    // the new quest is less than five hours away.
    Seconds(1.5);
    EXPECT_TRUE(Shown(card->timerRoot)) << "counting down to the replacement";
    EXPECT_EQ(Height(card), KQuestCard::kTimerHeight);
    // Two more seconds of frames, so that a hand-over that ran a second time would show in the
    // potions.
    Frames(120, 1.0 / 60);
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 300) << "given once";

    // Closing the potion popup runs the kept action: the sidebar collects the next card.
    Top<KPopupGetPotion>()->Hide();
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLevelPlay)) << "the map skips the level popup";
}

TEST_F(QuestCardTest, TheQuestsPopupOpensTheSidebarOnceItIsSetUp) {
    auto* sidebar = engine::GameObject::Create("Sidebar")->AddComponent<KQuestsSidebar>();
    auto* toggle = engine::GameObject::Create("Handle")->AddComponent<engine::Toggle>();
    sidebar->sidebarButton = toggle->handle<engine::Toggle>();
    int32_t raised = 0;
    // Counts only the changes to on, so a toggle that was switched off again would not hide a
    // second opening.
    toggle->onValueChanged.AddListener([&](bool on) { raised += on ? 1 : 0; });
    manager->ShowPopupNow(PopupType::PopupQuests);
    Frames(5);
    EXPECT_EQ(raised, 0) << "waits for the sidebar";
    // The popup opened before the sidebar was ready and has to keep looking for it. Once this is
    // set, two frames are enough, and the toggle is switched on just once.
    sidebar->initDone = true;
    Frames(2);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupQuests));
}

TEST_F(QuestCardTest, TheOpenedSidebarCollectsTheCompletedCardsInTurnThenClosesTheQuestsPopup) {
    // Two completed quests with an open one between them: the open one must be passed over and
    // kept. The rewards differ, 300 and 400, so the potions show which has been collected: 300
    // after the first and 700 after both.
    SetList({MakeQuest("first", QuestType::GARDEN, true, past, 1, 1, 300),
             MakeQuest("open", QuestType::FLOWERS, true, past),
             MakeQuest("second", QuestType::COMBOS, true, past, 5, 5, 400)});
    KPlayerAvatar::skipOpenPopup = true;
    KQuestsSidebar* sidebar =
        SidebarArt::Build(engine::DefaultControls::CreateCanvas("MapCanvas", {540, 960}));
    Frames(1);
    // The sidebar is set up after the list is filled, so its cards begin with these quests.
    sidebar->Init();
    const int32_t potions = KPlayer::GetPlayerPotions();

    manager->ShowPopupNow(PopupType::PopupQuests);
    Frames(80);  // the popup opens the panel, whose opening collects the first completed card
    EXPECT_TRUE(sidebar->isSidebarOpen());
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 300);
    ASSERT_NE(Top<KPopupGetPotion>(), nullptr);
    // Closing the potion popup is what starts the next collection, so without this the second card
    // would never be reached.
    Top<KPopupGetPotion>()->Hide();
    Frames(80);  // then the second
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 700);
    ASSERT_NE(Top<KPopupGetPotion>(), nullptr);
    // This time no completed card is left, and the same step closes the quests popup and the
    // sidebar instead.
    Top<KPopupGetPotion>()->Hide();

    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupQuests)) << "nothing left to collect";
    EXPECT_FALSE(sidebar->isSidebarOpen());
    EXPECT_EQ(CallsOf("EvQuestGiftTaken").size(), 2u);
    EXPECT_EQ(KSceneMap::GetCompletedQuestsNumber(), 0);
    // Each collected quest left the list and its replacement came in behind the cards that stayed,
    // so the open quest has moved from the second place to the first.
    EXPECT_EQ((*KPlayer::quests)[0].title, "open");
}

}  // namespace
