// Friends on the map's pins, the social sign-in poll, the send-lives button, the sign-in button
// and the tribes button, on the shipped map with the social network's and the network's fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "shell/startup/KSceneLoading.h"
#include "social/lives/KPopupFacebookFriends.h"
#include "social/network/KSingletoneFacebook.h"
#include "social/tribes/Tribes.h"
#include "support/MapSceneFixture.h"

namespace {

using engine::GameObject;

// Checks how the map shows friends and keeps its social buttons in step, with fakes in place of
// the social network and the connectivity probe, and a backend that records each call and fails
// it. The constructor installs these process-wide and clears the static friend lists; the
// destructor takes them out again, so nothing leaks into the next test. A test usually enters
// through ArriveAfter(), then sets sign-in, network and friends, and only then calls the map's
// methods or starts its coroutines. Frames() gives the coroutines time to react, and results are
// read from the avatars, the buttons, the popup stack and the recorded calls.
class MapFriendsTest : public testsupport::MapSceneTestBase {
protected:
    MapFriendsTest() {
        auto fake = std::make_unique<platform::FakeSocialNetwork>();
        // Taken before the move, which leaves `fake` empty. The pointer does not own the object
        // and must not be used once the destructor has installed nullptr.
        social = fake.get();
        platform::InstallSocialNetwork(std::move(fake));
        static_cast<platform::FakeSocialNetwork&>(platform::SocialNetwork()).initialized = true;
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        // Every backend call is recorded and fails at once: the map must not depend on answers.
        KDBWebService::SetTransport([this](const KDBWebService::Request& request, KDBWebService::RequestDone done) {
            sent.push_back(request.wwwMethod);
            // The failure is reported before the transport returns, so no answer is left to arrive
            // in a later frame.
            done(true, "offline in this test");
        });
        KPlayer::listFBFriendsUsingApp.clear();
        KPlayer::fakeFriends.clear();
        KPlayer::loadedSegmentsForFriendsLevels.clear();
    }
    ~MapFriendsTest() override {
        // The transport lambda captures this fixture, so it has to go before the fixture does.
        KDBWebService::SetTransport(nullptr);
        KPlayer::listFBFriendsUsingApp.clear();
        KPlayer::fakeFriends.clear();
        KPlayer::loadedSegmentsForFriendsLevels.clear();
        PlatformInfo::SetEditorForTests(false);
        PlatformInfo::SetPlatform(PlatformInfo::Platform::Desktop);
        // Reset while the fake social network is still installed; the fakes themselves are removed
        // after it.
        KSingletoneFacebook::Instance().ResetForTests();
        platform::InstallConnectivityProbe(nullptr);
        platform::InstallSocialNetwork(nullptr);
    }

    // The map of the part that holds the level after `scored`, with its social buttons, entered
    // with no friends known.
    void ArriveAfter(int32_t scored) {
        // Cleared before the entry so that the map places no avatars by itself; tests fill the
        // list afterwards and call SetFriendsToLevels().
        KPlayer::listFBFriendsUsingApp.clear();
        CompleteLevels(scored);
        Arrive();
        // Built only when the map has no such button yet, so a map that already has its social
        // buttons does not get a second set.
        if (!map->sendLivesMiniButton.get()) KSceneMap::BuildSocialArt(map->HUD.get(), *map);
    }
    void SignIn(bool on) { social->loggedIn = on, social->userId = on ? "me-1" : ""; }
    // maxLevel is the last level the friend has finished; the avatar belongs on the pin after it.
    static KFBUser Friend(const std::string& id, int32_t maxLevel) {
        KFBUser user(id);
        user.maxLevel = maxLevel;
        return user;
    }
    // Looks only at direct children of the map background, which is where avatars must hang. rfind
    // with position 0 matches the prefix at the start of the name and nowhere else.
    std::vector<GameObject*> Boxes() const {
        std::vector<GameObject*> boxes;
        for (const auto& child : map->backgroundRect->gameObject().children())
            if (child->name().rfind("FriendBox_", 0) == 0) boxes.push_back(child.get());
        return boxes;
    }
    engine::Vector2 Anchored(GameObject* object) const {
        return object->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    // The pin's place on the map is held by the parent of the object Pin() returns, so that is the
    // position an avatar is compared with.
    engine::Vector2 AnchorOf(int32_t level) const { return Anchored(Pin(level)->gameObject().parent()); }
    int Sent(const std::string& method) const { return static_cast<int>(std::count(sent.begin(), sent.end(), method)); }

    // Neither pointer owns its fake; they let a test change sign-in and network in the middle of a
    // visit.
    platform::FakeSocialNetwork* social = nullptr;
    platform::FakeConnectivityProbe* network = nullptr;
    // Backend method names in the order they were called; Sent() counts them, and tests clear the
    // list to leave out what the entry itself asked for.
    std::vector<std::string> sent;
};

// ---- Avatars ----------------------------------------------------------------------------------

TEST_F(MapFriendsTest, OneAvatarPerPinAboveTheLevelAfterTheFriendsLast) {
    ArriveAfter(12);  // part 2: levels 11 to 25
    SignIn(true);
    // Friends on 12 and 20 go to pins 13 and 21, inside levels 11 to 25. Those on 3 and 40 would
    // need pins 4 and 41, which belong to other parts.
    KPlayer::listFBFriendsUsingApp = {{"twelve-a", Friend("twelve-a", 12)}, {"twelve-b", Friend("twelve-b", 12)},
                                      {"twenty", Friend("twenty", 20)},     {"three", Friend("three", 3)},
                                      {"forty", Friend("forty", 40)}};
    // The first of the two on level 12 in the dictionary's own order wins the pin.
    std::string firstOnTwelve;
    // Found by walking the list instead of naming an id, so the test holds whatever order the
    // container keeps.
    for (const auto& [id, user] : KPlayer::listFBFriendsUsingApp)
        if (user.maxLevel == 12 && firstOnTwelve.empty()) firstOnTwelve = id;

    map->SetFriendsToLevels();

    std::vector<GameObject*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u) << "friends of other parts are skipped, two on one pin make one avatar";
    // Checked with count() first, because operator[] on a missing pin would insert an empty entry
    // rather than fail.
    ASSERT_TRUE(map->friendsOnPins.count(13) && map->friendsOnPins.count(21));
    GameObject* onThirteen = map->friendsOnPins[13].get();
    EXPECT_EQ(onThirteen->name(), "FriendBox_" + firstOnTwelve);
    // The avatar stands 120 units above the pin.
    const engine::Vector2 expected = AnchorOf(13) + engine::Vector2{0, 120};
    EXPECT_NEAR(Anchored(onThirteen).x, expected.x, 0.01f);
    EXPECT_NEAR(Anchored(onThirteen).y, expected.y, 0.01f);
    // The avatar hangs on the background and not on the pin, so its position is in the same space
    // as AnchorOf(), and its scale must still be 1 after being attached.
    EXPECT_EQ(onThirteen->parent(), &map->backgroundRect->gameObject());
    EXPECT_EQ(onThirteen->transform().localScale().x, 1);
    EXPECT_EQ(map->friendsOnPins[21]->name(), "FriendBox_twenty");
}

TEST_F(MapFriendsTest, AFriendAtTheLastLevelStandsOnTheLastPin) {
    ArriveAfter(70);  // the last part: levels 61 to 80
    SignIn(true);
    KPlayer::listFBFriendsUsingApp = {{"done", Friend("done", 80)}};
    map->SetFriendsToLevels();
    ASSERT_EQ(Boxes().size(), 1u);
    // The level after 80 would be 81, which has no pin, so the avatar stays on 80 instead of being
    // dropped.
    ASSERT_TRUE(map->friendsOnPins.count(80));
}

TEST_F(MapFriendsTest, NoAvatarsSignedOutOfflineOrWithNothingScored) {
    const struct {
        const char* name;
        int32_t scored;
        bool signedIn;
        bool online;
    } cases[] = {
        {"signed out", 5, false, true},
        {"offline", 5, true, false},
        {"nothing scored", 0, true, true},
    };
    // Each row breaks one condition and meets the other two. The friend on level 2 would stand on
    // pin 3, which is in the first part in every row, so an empty map can only come from the
    // broken condition.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArriveAfter(c.scored);
        SignIn(c.signedIn);
        // Set in every row, which also brings the network back after the offline one.
        network->SetOnline(c.online);
        KPlayer::listFBFriendsUsingApp = {{"two", Friend("two", 2)}};
        map->SetFriendsToLevels();
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(MapFriendsTest, TheEditorPlacesItsGeneratedFriendsWithoutSignInOrNetwork) {
    ArriveAfter(3);
    // Switched on after the entry, so only the call below runs as the editor.
    PlatformInfo::SetEditorForTests(true);
    SignIn(false);
    network->SetOnline(false);
    KPlayer::fakeFriends = {Friend("Peter", 4), Friend("Nicole", 4), Friend("Ivan", 7)};
    // This real friend would take pin 2, so the count of two avatars also shows that the real list
    // is ignored here.
    KPlayer::listFBFriendsUsingApp = {{"real", Friend("real", 1)}};
    map->SetFriendsToLevels();
    ASSERT_EQ(Boxes().size(), 2u) << "only the generated friends, one per pin";
    // Peter and Nicole both finished level 4 and compete for pin 5; Peter is earlier in the list
    // and wins. Ivan, on 7, gets pin 8.
    EXPECT_EQ(map->friendsOnPins[5]->name(), "FriendBox_Peter");
    EXPECT_EQ(map->friendsOnPins[8]->name(), "FriendBox_Ivan");
    // At the pin's place on the map, like a real friend.
    EXPECT_NEAR(Anchored(map->friendsOnPins[8].get()).x, AnchorOf(8).x, 0.01f);
}

// ---- Backend requests ------------------------------------------------------------------------

TEST_F(MapFriendsTest, TheFriendsScoresAreAskedOncePerPartAndOnlySignedIn) {
    ArriveAfter(12);
    // The entry may have sent requests of its own; counting starts here.
    sent.clear();
    SignIn(false);
    map->LoadFBFriendLevels();
    EXPECT_EQ(Sent("GetFriendsLevels"), 0);
    SignIn(true);
    map->LoadFBFriendLevels();
    EXPECT_EQ(Sent("GetFriendsLevels"), 1);
    // The backend only fails in these tests, so the part is marked as loaded by hand. The count
    // then has to stay at one.
    KPlayer::loadedSegmentsForFriendsLevels = {KSceneMap::currentMapPart};
    map->LoadFBFriendLevels();
    EXPECT_EQ(Sent("GetFriendsLevels"), 1);
}

TEST_F(MapFriendsTest, TheSignInPollAsksForTheSocialDataOnceTheSignInHasHappened) {
    ArriveAfter(4);
    sent.clear();
    SignIn(false);
    map->StartCoroutine(map->FbLoginPoll());
    // A little over three seconds at 60 frames a second: the poll gets several chances and must
    // send nothing while signed out.
    Frames(190);
    EXPECT_EQ(Sent("GetFBPlayerData"), 0);
    SignIn(true);
    Frames(62);
    EXPECT_EQ(Sent("GetFBPlayerData"), 1) << "within a second of the sign-in";
    // The poll has ended; another one on the same visit asks no more.
    map->StartCoroutine(map->FbLoginPoll());
    Frames(130);
    EXPECT_EQ(Sent("GetFBPlayerData"), 1);
}

TEST_F(MapFriendsTest, TheWebBuildAsksForTheSocialDataAtOnce) {
    ArriveAfter(4);
    sent.clear();
    SignIn(false);
    PlatformInfo::SetPlatform(PlatformInfo::Platform::Web);
    // Called while signed out: on the web build the check succeeds and sends the request without
    // waiting for a sign-in.
    EXPECT_TRUE(map->CheckFbLogin());
    EXPECT_EQ(Sent("GetFBPlayerData"), 1);
}

// ---- Buttons ---------------------------------------------------------------------------------

TEST_F(MapFriendsTest, TheSendLivesButtonFollowsTheNetworkAndTheFriendsWithinASecond) {
    ArriveAfter(4);
    SignIn(true);
    engine::Button* button = map->sendLivesMiniButton.get();
    ASSERT_NE(button, nullptr);
    // Turned on first, so that finding it off below proves the coroutine did it. No frame runs in
    // between, so this must happen in the coroutine's first step.
    button->SetInteractable(true);
    map->StartCoroutine(map->SendLivesButtonEverySecond());
    EXPECT_FALSE(button->interactable()) << "off at once";
    Frames(62);
    EXPECT_FALSE(button->interactable()) << "nobody to send lives to";
    KPlayer::listFBFriendsUsingApp = {{"f", Friend("f", 2)}};
    Frames(62);
    EXPECT_TRUE(button->interactable());
    network->SetOnline(false);
    Frames(62);
    EXPECT_FALSE(button->interactable()) << "offline";
    network->SetOnline(true);
    // Network and friends are both back, so a signed-in player would get the button on again.
    // Signed out, it keeps its last state, which is off from the offline step.
    SignIn(false);
    Frames(62);
    EXPECT_FALSE(button->interactable()) << "signed out leaves it as it was";

    popups->HideAllPopups();
    // Invoking onClick directly runs the handler even though the button is not interactable at
    // this point.
    button->onClick.Invoke();
    Frames(1);
    ASSERT_EQ(Top(), PopupType::PopupFacebookFriends);
    auto top = popups->popupStack.Top();
    EXPECT_TRUE(top->isNewType);
    ASSERT_EQ(top->param.size(), 1u);
    EXPECT_EQ(std::any_cast<KPopupFacebookFriends::State>(top->param[0]),
              KPopupFacebookFriends::State::SendLivesToLiorasFriends);
}

TEST_F(MapFriendsTest, ConnectSignsInOnlineAndShowsTheConnectionProblemOffline) {
    // Signed out before the entry, so that the map offers the connect button.
    SignIn(false);
    ArriveAfter(4);
    // Installed after the entry, so the click count below starts with the first press.
    engine::AudioRecorder& sounds = engine::Audio::InstallRecorder();
    popups->HideAllPopups();
    network->SetOnline(false);
    GameObject* connect = map->HUD->FindChild("ConnectButton");
    ASSERT_TRUE(connect && connect->activeInHierarchy()) << "offered while signed out";
    connect->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Top(), PopupType::PopupInfo);
    EXPECT_FALSE(social->loggedIn);

    popups->HideAllPopups();
    network->SetOnline(true);
    // Calls the handler directly. With the offline press before it, that makes the two click
    // sounds counted below.
    map->ConnectToFacebook();
    EXPECT_TRUE(social->loggedIn);
    EXPECT_EQ(KSceneLoading::sceneToLoad, "ScenePlay") << "the title takes over after a sign-in from the map";
    const std::vector<std::string> played = sounds.Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "FX/Sounds/Click0"), 2);
    // The poll sees the sign-in and takes the button away.
    map->StartCoroutine(map->FbLoginPoll());
    Frames(2);
    EXPECT_FALSE(connect->activeSelf());
}

TEST_F(MapFriendsTest, TheTribesButtonOpensPast24LevelsAndKeepsItsTwoForms) {
    // The border lies between the two cases: 24 scored levels keep the button off, 25 turn it on.
    // The rest of the test uses the map of the second case.
    for (const auto& [scored, open] : {std::pair{24, false}, std::pair{25, true}}) {
        SCOPED_TRACE(scored);
        ArriveAfter(scored);
        map->SetTribesButtonFromHud();
        ASSERT_NE(map->tribesButton.get(), nullptr);
        EXPECT_EQ(map->tribesButton->interactable(), open);
    }
    map->SubscribeTribeEvents();
    engine::Button* button = map->tribesButton.get();

    // The header's form: "next" without asking the network.
    network->SetOnline(false);
    // Emptied before each press, so a popup found afterwards comes from that press.
    popups->HideAllPopups();
    button->onClick.Invoke();
    EXPECT_TRUE(popups->popupStack.Contains(PopupType::PopupTribes));

    // A tribe event brings back the first form, which asks the network.
    Tribes::Instance().OnTribeJoined.Invoke(Team{});
    popups->HideAllPopups();
    button->onClick.Invoke();
    EXPECT_EQ(Top(), PopupType::PopupInfo) << "offline: the connection problem";
    EXPECT_FALSE(popups->popupStack.Contains(PopupType::PopupTribes));
    network->SetOnline(true);
    popups->HideAllPopups();
    button->onClick.Invoke();
    EXPECT_TRUE(popups->popupStack.Contains(PopupType::PopupTribes));

    // Once the map has left the events, they change nothing.
    map->SetTribesButtonFromHud();
    map->UnsubscribeTribeEvents();
    // The subscriptions made earlier in this test must be gone, or the event would still call into
    // this map.
    EXPECT_EQ(Tribes::Instance().OnTribeChanged.Count(), 0u);
}

TEST_F(MapFriendsTest, NoTribesEntryWhenTribesAreOffOrOnTheWebBuild) {
    // One flag drives both cases: false is the desktop with tribes switched off, true is the web
    // build with tribes switched on, so each case has a single reason to hide the entry.
    for (const bool web : {false, true}) {
        SCOPED_TRACE(web ? "web build" : "tribes off");
        KGameSettings::tribesEnabled = web;
        PlatformInfo::SetPlatform(web ? PlatformInfo::Platform::Web : PlatformInfo::Platform::Desktop);
        // 30 scored levels are past the 25 that open the button, so the level cannot be what hides
        // it.
        ArriveAfter(30);
        EXPECT_FALSE(map->tribesButton->gameObject().parent()->activeSelf());
        map->SetTribesButtonFromHud();
        map->SubscribeTribeEvents();
        // Subscribing must do nothing here; otherwise a tribe event would reach a button the
        // player cannot see.
        EXPECT_EQ(Tribes::Instance().OnTribeJoined.Count(), 0u);
    }
}

}  // namespace
