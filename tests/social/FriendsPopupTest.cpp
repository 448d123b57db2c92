/*
 * Tests the friends popup from the choice of candidates to what sending does. The tests fill the
 * static friend lists in KPlayer, open the popup in one of its states and read back the rows,
 * texts and toggles. Candidates depend on the state: friends banned for that action are left out,
 * and answering asks offers just the friends who asked. The popup fills its rows only once the
 * friends are marked as loaded and a short delay has passed, so frames must run between opening
 * and reading. The lists outlive a test, and the fixture clears them at the end.
 */
#include "social/lives/KPopupFacebookFriends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "player/Quest.h"
#include "social/lives/KFBFriend.h"
#include "social/network/KAFacebook.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/PopupFixture.h"

using State = KPopupFacebookFriends::State;
using PopupType = KSingletonePopupController::PopupType;

namespace {

class FriendsPopupTest : public testsupport::PopupTest {
protected:
    FriendsPopupTest() {
        KSingletoneFacebook::Instance().ResetForTests();
        KPopupFacebookFriends::RegisterTemplate();
        KLocalization::SetTexts("EN", {{"send_lives", "Send lives"},
                                       {"send", "Send"},
                                       {"ask_for_lives", "Ask for lives"},
                                       {"ask", "Ask"},
                                       {"friends_asks", "Your friends ask for lives"}});
        KAFacebook::kumbaFriendsLoaded = true;
    }
    ~FriendsPopupTest() override {
        KAFacebook::kumbaFriendsLoaded = false;
        KPlayer::listFBFriendsUsingApp.clear();
        KPlayer::listFBAsksFromFriends.clear();
        KPlayer::quests.reset();
    }

    static void AddFriends(int count) {
        for (int i = 1; i <= count; ++i) {
            // The number is appended as text: friend 2 is "102" and friend 12 is "1012", not
            // "112".
            const std::string id = "10" + std::to_string(i);
            KPlayer::listFBFriendsUsingApp[id] = KFBUser(id, "Friend " + std::to_string(i), "", false, nullptr, std::nullopt, 0);
        }
    }
    // The ids of the friends map in its order, filtered.
    template <class F>
    static std::vector<std::string> MapOrder(F keep) {
        std::vector<std::string> ids;
        // Walks the map itself, so the expected order is the map's own and the tests need not know
        // how it sorts ids such as "102" and "1012".
        for (const auto& [id, user] : KPlayer::listFBFriendsUsingApp)
            if (keep(id)) ids.push_back(id);
        return ids;
    }
    static std::vector<std::string> Ids(const std::vector<KFBUser>& users) {
        std::vector<std::string> ids;
        for (const KFBUser& user : users) ids.push_back(user.fbID);
        return ids;
    }

    KPopupFacebookFriends* Open(State state) {
        // The state travels as the popup's single parameter.
        manager->ShowPopupNow(PopupType::PopupFacebookFriends, {state}, true);
        // Covers the short wait before the rows are made; reading at once would find an empty
        // list.
        Frames(30);
        return Top<KPopupFacebookFriends>();
    }
    static std::vector<KFBFriend*> ShownRows(KPopupFacebookFriends& popup) {
        std::vector<KFBFriend*> rows;
        engine::GameObject* list = popup.allFriensRootList.get();
        // Inactive children are skipped, since they are not visible rows. A popup without a list
        // object gives an empty result.
        for (int i = 0; list && i < list->childCount(); ++i)
            if (list->GetChild(i)->activeSelf()) rows.push_back(list->GetChild(i)->GetComponent<KFBFriend>());
        return rows;
    }
    static std::vector<std::string> ShownIds(KPopupFacebookFriends& popup) {
        std::vector<std::string> ids;
        for (KFBFriend* row : ShownRows(popup)) ids.push_back(row->friend_.fbID);
        return ids;
    }
};

TEST_F(FriendsPopupTest, EachStateOffersItsCandidatesInMapOrder) {
    AddFriends(5);
    // Of the friends 101 to 105, the send ban leaves 102 to 105 and the ask ban leaves 101 and 103
    // to 105. The two bans must not affect each other's state.
    KPlayer::BannedSendLivesAdd({"101"});
    KPlayer::BannedAskForLivesAdd({"102"});
    KPlayer::listFBAsksFromFriends = {"103", "105"};
    const struct {
        State state;
        std::vector<std::string> expected;
    } cases[] = {
        {State::SendLivesToLiorasFriends, MapOrder([](const std::string& id) { return id != "101"; })},
        {State::AskForLives, MapOrder([](const std::string& id) { return id != "102"; })},
        {State::AnswerAsks, MapOrder([](const std::string& id) { return id == "103" || id == "105"; })},
        {static_cast<State>(1), {}},
    };
    // Five friends are far below the limit of 50, so nothing is drawn at random and the order can
    // be compared exactly. The last case passes the value 1, for which nobody is offered.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(Ids(KPopupFacebookFriends::GetRndFriends(c.state, 50)), c.expected);
        // The count and the yes-or-no question must agree with the list itself, including the
        // empty case.
        EXPECT_EQ(KPopupFacebookFriends::HowManyFBFriends(c.state), static_cast<int32_t>(c.expected.size()));
        EXPECT_EQ(KPopupFacebookFriends::AreThereFBFriends(c.state), !c.expected.empty());
    }
}

TEST_F(FriendsPopupTest, MoreThanFiftyCandidatesGiveFiftyDrawnBySeed) {
    AddFriends(80);
    // Two generators share a seed and the third differs: a and b must give the same fifty in the
    // same order, c another result.
    engine::Random a(7), b(7), c(8);
    const auto first = Ids(KPopupFacebookFriends::GetRndFriends(State::SendLivesToLiorasFriends, 50, a));
    ASSERT_EQ(first.size(), 50u);
    // A set drops duplicates, so 50 entries here prove that no friend was drawn twice.
    const std::set<std::string> unique(first.begin(), first.end());
    EXPECT_EQ(unique.size(), 50u);
    for (const std::string& id : first) EXPECT_EQ(KPlayer::listFBFriendsUsingApp.count(id), 1u);
    EXPECT_EQ(Ids(KPopupFacebookFriends::GetRndFriends(State::SendLivesToLiorasFriends, 50, b)), first);
    EXPECT_NE(Ids(KPopupFacebookFriends::GetRndFriends(State::SendLivesToLiorasFriends, 50, c)), first);

    // The popup shows the fifty in rows.
    KPopupFacebookFriends* popup = Open(State::SendLivesToLiorasFriends);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ShownRows(*popup).size(), 50u);
}

TEST_F(FriendsPopupTest, ThirtyCandidatesAllShowInMapOrderWithTheStateTexts) {
    AddFriends(30);
    // The fourth and the twelfth friend, so the asking state must show two rows out of thirty.
    KPlayer::listFBAsksFromFriends = {"104", "1012"};
    const struct {
        State state;
        const char* title;
        const char* button;
        std::vector<std::string> rows;
    } cases[] = {
        {State::SendLivesToLiorasFriends, "Send lives", "Send", MapOrder([](const std::string&) { return true; })},
        {State::AskForLives, "Ask for lives", "Ask", MapOrder([](const std::string&) { return true; })},
        {State::AnswerAsks, "Your friends ask for lives", "Send",
         MapOrder([](const std::string& id) { return id == "104" || id == "1012"; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        KPopupFacebookFriends* popup = Open(c.state);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->title->text(), c.title);
        EXPECT_EQ(popup->buttonText->text(), c.button);
        EXPECT_EQ(ShownIds(*popup), c.rows);
        // The row's name is compared with the map's record for the same id, which ties text and id
        // together.
        EXPECT_EQ(ShownRows(*popup)[0]->friendName->text(), KPlayer::listFBFriendsUsingApp[c.rows[0]].fbName);
        EXPECT_FALSE(popup->noFriends->activeSelf());
        // Nothing is checked in a freshly opened popup, so select-all is off and there is nobody
        // to send to.
        EXPECT_FALSE(popup->SelectAllBtn->isOn());
        EXPECT_FALSE(popup->SendBtn->interactable());
        manager->HidePopup();
        Frames(2);
    }
}

TEST_F(FriendsPopupTest, RowTogglesAndSelectAllFollowEachOther) {
    AddFriends(4);
    KPopupFacebookFriends* popup = Open(State::SendLivesToLiorasFriends);
    ASSERT_NE(popup, nullptr);
    auto rows = ShownRows(*popup);
    ASSERT_EQ(rows.size(), 4u);
    // Counts the toggles on the rows themselves, apart from the popup's own CheckedFriends, so the
    // tests notice when the two drift apart.
    auto onCount = [&] {
        return std::count_if(rows.begin(), rows.end(), [](KFBFriend* r) { return r->toggleCheck->isOn(); });
    };

    // Checking every row by hand switches select-all on, and the rows stay as they are.
    for (KFBFriend* row : rows) row->FriendBoxClicked();
    EXPECT_TRUE(popup->SelectAllBtn->isOn());
    EXPECT_EQ(popup->CheckedFriends(), 4);
    EXPECT_EQ(onCount(), 4);
    EXPECT_TRUE(popup->clicked);
    // Clearing one switches it off and leaves the others checked.
    rows[1]->FriendBoxClicked();
    // Select-all goes off because of the row here, and that change must not run the clearing that
    // follows when the player switches it off. Otherwise the count below would be 0 instead of 3.
    EXPECT_FALSE(popup->SelectAllBtn->isOn());
    EXPECT_EQ(onCount(), 3);
    EXPECT_EQ(popup->CheckedFriends(), 3);
    EXPECT_TRUE(popup->SendBtn->interactable());

    // Select-all on checks every row; off clears them and disables sending.
    popup->SelectAllBtn->SetIsOn(true);
    EXPECT_EQ(onCount(), 4);
    EXPECT_EQ(popup->CheckedFriends(), 4);
    EXPECT_TRUE(popup->SendBtn->interactable());
    popup->SelectAllBtn->SetIsOn(false);
    EXPECT_EQ(onCount(), 0);
    EXPECT_EQ(popup->CheckedFriends(), 0);
    EXPECT_FALSE(popup->SendBtn->interactable());
}

TEST_F(FriendsPopupTest, WithoutCandidatesNoFriendsShowsAndSendingDoesNothing) {
    // There are friends but no asks, so the list is empty because of the state and not because the
    // player has no friends.
    AddFriends(2);
    KPopupFacebookFriends* popup = Open(State::AnswerAsks);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->noFriends->activeSelf());
    EXPECT_TRUE(ShownRows(*popup).empty());
    // Called directly, past the button. With nobody checked the popup must stay open, as the next
    // two lines show.
    popup->Send();
    EXPECT_EQ(Top<KPopupFacebookFriends>(), popup);
    EXPECT_EQ(manager->popupStack.Count(), 1);
}

TEST_F(FriendsPopupTest, TheListWaitsForTheFriendsToBeLoaded) {
    AddFriends(3);
    KAFacebook::kumbaFriendsLoaded = false;
    KPopupFacebookFriends* popup = Open(State::SendLivesToLiorasFriends);
    ASSERT_NE(popup, nullptr);
    Frames(120);
    EXPECT_TRUE(ShownRows(*popup).empty());
    // While the friends are not loaded it is unknown whether there are some, so the "no friends"
    // note must stay hidden too.
    EXPECT_FALSE(popup->noFriends->activeSelf());
    KAFacebook::kumbaFriendsLoaded = true;
    // At most one poll of 0.3 s, then the 0.1 s before the rows.
    Frames(27);
    EXPECT_EQ(ShownRows(*popup).size(), 3u);
}

TEST_F(FriendsPopupTest, SendingActsByStateAndLeavesThePopupBeneath) {
    AddFriends(3);
    KPlayer::listFBAsksFromFriends = {"101", "102", "103"};
    Quest sendLives;
    sendLives.questType = KQuests::QuestType::SENDLIVES;
    sendLives.isActive = true;
    // Far above the two friends picked below, so the quest advances without being completed.
    sendLives.requiredCount = 10;
    const struct {
        State state;
        bool sendBan, askBan, questAdvanced, asksTrimmed;
    } cases[] = {
        {State::SendLivesToLiorasFriends, true, false, true, false},
        {State::AskForLives, false, true, false, false},
        {State::AnswerAsks, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // The bans and asks are put back to the same start for each case, because sending in the
        // previous case has changed them.
        KPlayer::BannedSendLivesRemove({"101", "102", "103"});
        KPlayer::BannedAskForLivesRemove({"101", "102", "103"});
        KPlayer::listFBAsksFromFriends = {"101", "102", "103"};
        // A fresh copy of the quest, so completedCount is compared with 0 or 2 and not with a
        // running total.
        KPlayer::quests = std::vector<Quest>{sendLives};
        // Lies beneath the friends popup, to show that sending closes one popup and not the whole
        // stack.
        manager->ShowPopupNow(PopupType::PopupSoundSettings);
        KPopupFacebookFriends* popup = Open(c.state);
        ASSERT_NE(popup, nullptr);
        auto rows = ShownRows(*popup);
        ASSERT_GE(rows.size(), 2u);
        rows[0]->FriendBoxClicked();
        rows[1]->FriendBoxClicked();
        // The ids are copied as text because sending closes the popup that owns the rows. The
        // third id is needed just for the asks, where one friend stays unchecked.
        const std::string a = rows[0]->friend_.fbID, b = rows[1]->friend_.fbID, other = c.state == State::AnswerAsks ? rows[2]->friend_.fbID : "";
        popup->SendBtn->onClick.Invoke();
        Frames(5);
        EXPECT_EQ(manager->OpenedPopupName(), "PopupSoundSettings");
        EXPECT_EQ(manager->popupStack.Count(), 1);
        EXPECT_EQ(KPlayer::IsFriendBannedSendLives(a), c.sendBan);
        EXPECT_EQ(KPlayer::IsFriendBannedSendLives(b), c.sendBan);
        EXPECT_EQ(KPlayer::IsFriendBannedAskForLives(a), c.askBan);
        // Two friends were picked, so the quest moves by 2. Answering asks also sets the send ban
        // but leaves the quest alone.
        EXPECT_EQ((*KPlayer::quests)[0].completedCount, c.questAdvanced ? 2 : 0);
        EXPECT_EQ(KPlayer::IsFriendAskingForLife(a), !c.asksTrimmed);
        // The friend who was not checked must still be asking: sending removes the two answered
        // asks and not the whole list.
        if (!other.empty()) {
            EXPECT_TRUE(KPlayer::IsFriendAskingForLife(other));
        }
        manager->HidePopup();
        Frames(2);
    }
}

}  // namespace
