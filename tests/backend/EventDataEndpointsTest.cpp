// The event records on the backend: whom each request names (or that none is sent), what it
// carries, and how an answer changes the device's records.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "events/skins/PlayerSkinData.h"
#include "events/razoraviver/RazoRaviver.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "foundation/DeviceInfo.h"
#include "foundation/PlatformInfo.h"
#include "platform/GamesSignIn.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/WhatsNewController.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/BackendFixture.h"
#include "support/RecordingBackendTransport.h"
#include "support/ScopedPlatform.h"

using namespace std::chrono_literals;
using Body = KDBWebService::Body;
using Platform = PlatformInfo::Platform;
using standin::Fault;

namespace {

// Noon UTC on a day of one fixed month, so that two records compare by their day number alone.
engine::DateTime At(int day) { return engine::DateTime(2026, 3, day, 12, 0, 0, 0, engine::DateTimeKind::Utc); }

// Builds a beast record that can be recognised by its number of beasts, while the day decides
// which of two records is the later one. Eggs are counted apart, because some rules look at the
// collection only and others at the hatchery.
BeastData Beasts(int beasts, int day, int eggs = 0) {
    BeastData data;
    for (int i = 0; i < beasts; ++i) data.beastiary.collection.push_back({"beast" + std::to_string(i)});
    for (int i = 0; i < eggs; ++i) data.hatchery.eggs.push_back({"egg"});
    data.timeSaved = At(day);
    return data;
}

// The ticket's counterpart to Beasts: the reward level tells which record won, and the day sets
// its age.
SeasonalTicketData Ticket(int rewardLevel, int day) {
    SeasonalTicketData data(1);
    data.currentRewardLevel = rewardLevel;
    data.timeSaved = At(day);
    return data;
}

// A reply in the backend's string-wrapped form.
std::string Wrapped(const Body& object) { return Body(object.dump()).dump(); }

// Runs the backend client against substitute social and games services. The event records are held
// in static members, so they are reset both before and after each test.
class EventDataEndpointsTest : public testsupport::BackendTest {
protected:
    EventDataEndpointsTest() {
        DeviceInfo::SetDeviceIDForTests("device-E");
        auto social = std::make_unique<platform::FakeSocialNetwork>();
        // Kept before ownership passes to the platform layer; the tests change the session through
        // it until the destructor uninstalls the service.
        network = social.get();
        platform::InstallSocialNetwork(std::move(social));
        auto games = std::make_unique<platform::FakeGamesSignIn>();
        gamesSignIn = games.get();
        platform::InstallGamesSignIn(std::move(games));
        static_cast<platform::FakeSocialNetwork&>(platform::SocialNetwork()).initialized = true;
        RazoRaviver::ResetForTests();
        SeasonalTicket::ResetForTests();
        PlayerSkinData::ResetForTests();
        WhatsNewController::ResetForTests();
    }
    ~EventDataEndpointsTest() override {
        KSingletoneFacebook::Instance().ResetForTests();
        platform::InstallSocialNetwork(nullptr);
        platform::InstallGamesSignIn(nullptr);
        // The test of the id rules ends with its editor case, so the flag is still set when that
        // test is torn down.
        PlatformInfo::SetEditorForTests(false);
        RazoRaviver::ResetForTests();
        SeasonalTicket::ResetForTests();
        PlayerSkinData::ResetForTests();
        WhatsNewController::ResetForTests();
    }

    // Sets the live session and the stored player id together. They are separate state, and some
    // id rules look at only one of them.
    void SignIn(const std::string& id) {
        network->loggedIn = true;
        network->userId = id;
        KPlayer::myFBUser.fbID = id;
    }

    // The requests the transport saw for one endpoint.
    static std::vector<Body> Sent(const testsupport::RecordingBackendTransport& transport, const std::string& endpoint) {
        std::vector<Body> bodies;
        // Goes by endpoint name and keeps the order of sending. Answered requests are found too,
        // so the tests can count after the replies are in.
        for (const auto& request : transport.requests)
            if (request.wwwMethod == endpoint) bodies.push_back(request.dataToSend);
        return bodies;
    }

    // Ends the oldest held request and lets its callback run.
    bool Complete(testsupport::RecordingBackendTransport& transport, bool wwwError, const std::string& wwwData) {
        // The first frame lets a request that was just asked for reach the transport, where it is
        // held. Without it there might be nothing to complete, which is reported as false.
        Frames(1);
        if (!transport.CompleteOldest(wwwError, wwwData)) return false;
        Frames(2);
        return true;
    }

    platform::FakeSocialNetwork* network = nullptr;
    platform::FakeGamesSignIn* gamesSignIn = nullptr;
};

// Puts five ways of choosing the player's id side by side, one endpoint for each, and runs them
// all in every sign-in state.
TEST_F(EventDataEndpointsTest, EachRuleNamesItsIdOrSendsNothing) {
    // The social id sent by each rule's endpoint; "-" for no request, "null" for JSON null.
    const struct {
        const char* state;
        Platform platform;
        // The session and the stored id are separate columns because they can disagree: a session
        // whose id is still 0, or an id kept after its session ended.
        bool socialSession;
        const char* storedId;
        const char* gamesUser;
        bool editor;
        // The first rule takes the social id only with a live session, otherwise the games id,
        // otherwise sends nothing. The next two take the stored id whether or not a session is
        // live, and send nothing for "0". The fourth chooses likewise but sends null where those
        // two stay silent. The last sends the stored id as it is, even "0".
        const char* signedInElseGames, *rawId, *signInId, *signInIdAlways, *plain;
    } cases[] = {
        {"signed out", Platform::Desktop, false, "0", "", false, "-", "-", "-", "null", "0"},
        {"signed in", Platform::Desktop, true, "123", "", false, "123", "123", "123", "123", "123"},
        {"signed in, id still 0, games service", Platform::Android, true, "0", "g-7", false, "g-7", "-", "-",
         "null", "0"},
        {"session ended, id kept", Platform::Android, false, "123", "g-7", false, "g-7", "123", "123", "123",
         "123"},
        {"signed out on Android without games service", Platform::Android, false, "0", "", false, "-", "-", "-",
         "null", "0"},
        {"the editor", Platform::Desktop, false, "0", "", true, "-", "machine", "machine", "machine", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        testsupport::ScopedPlatform platform(c.platform);
        testsupport::RecordingBackendTransport transport;
        // Every request fails, so no answer can change the device between cases. Stored gifts, for
        // one, would keep CheckCollectedGifts from asking in the cases that follow.
        transport.AnswerAtOnce(true, "offline");
        PlatformInfo::SetEditorForTests(c.editor);
        network->loggedIn = c.socialSession;
        // Set directly and not through SignIn, which would keep the session and the id in step.
        KPlayer::myFBUser.fbID = c.storedId;
        // An empty string in the table stands for nobody being signed in to the games service.
        gamesSignIn->signedInUser =
            *c.gamesUser ? std::optional<std::string>(c.gamesUser) : std::nullopt;

        client().CheckCollectedGifts();
        client().GetMakeoverSkinsData();
        client().GetSeasonalTicketData(false, false);
        client().GetWhatsNewData();
        client().CheckExtraGifts();
        Frames(2);

        // This id is known only at run time, so the table holds the word "machine" and the
        // comparison puts the real value in its place.
        const std::string machine = client().machineID();
        const std::pair<const char*, const char*> expected[] = {
            {"GetCollectedGifts", c.signedInElseGames}, {"GetMakeoverSkinsData", c.rawId},
            {"GetSeasonalTicketData", c.signInId},      {"GetWhatsNewData", c.signInIdAlways},
            {"GetGiftData", c.plain},
        };
        for (const auto& [endpoint, id] : expected) {
            SCOPED_TRACE(endpoint);
            const std::vector<Body> sent = Sent(transport, endpoint);
            // A dash asks for no request at all; one sent with an empty or null id would fail
            // here.
            if (std::string(id) == "-") {
                EXPECT_TRUE(sent.empty());
                continue;
            }
            ASSERT_EQ(sent.size(), 1u);
            const Body& fbid = sent[0]["fbid"];
            if (std::string(id) == "null")
                EXPECT_TRUE(fbid.is_null()) << fbid;
            else
                EXPECT_EQ(fbid, std::string(id) == "machine" ? machine : std::string(id));
        }
    }
}

// Sends one request for each endpoint and then compares by position, so the order of the calls and
// the order of the table have to stay the same.
TEST_F(EventDataEndpointsTest, BodiesCarryTheirMembersInOrderWithTheShortLimit) {
    testsupport::RecordingBackendTransport transport;
    SignIn("555");
    KPlayerPrefs::SetConsumedGifts({{"xmas", {1, 2}}});
    // SetMakeoverSkinsData takes no argument and sends what the device holds, so the skin has to
    // be owned before the call.
    PlayerSkinData::SkinData().OwnedSkins["witch"] = {"hat"};
    // The treasure map request also reads its state from the singleton. It is put back after the
    // frames below, so that later tests find none.
    TreasureMap::Instance().Subscription.state = TreasureMapSubscription::Active;

    client().SetCollectedGifts({{"xmas", {1, 2}}});
    client().CheckWelcomeBackCondition();
    client().SetWelcomeBackLastTimePlayed();
    client().SetMakeoverSkinsData();
    client().SetWhatsNewData(R"({"collectedVersions":[1]})");
    client().SetRazoRaviverBeastData("{\"b\":1}");
    client().SetSeasonalTicketData("{\"t\":1}");
    client().SetBirthdayData({{2, BirthdayData{true, 2, "2026-03-02", 40}}});
    client().SetTreasureMapData();
    Frames(2);
    TreasureMap::Instance().Subscription.state = TreasureMapSubscription::None;

    const struct {
        const char* endpoint;
        std::vector<std::string> keys;
    } expected[] = {
        {"SetCollectedGifts", {"fbid", "collectedGiftsData"}},
        {"GetWelcomeBackData", {"deviceId", "fbid", "daysPassed"}},
        {"SetWelcomeBackData", {"deviceId", "fbid"}},
        {"SetMakeoverSkinsData", {"fbid", "makeoverSkinsData"}},
        {"SetWhatsNewData", {"deviceID", "fbid", "whatsNewData"}},
        {"SetRazoRaviverBeastData", {"fbid", "beastData"}},
        {"SetSeasonalTicketData", {"fbid", "seasonalTicketData"}},
        {"SetLioraBirthdayData", {"fbid", "birthdayData"}},
        {"SetTreasureMapData", {"fbid", "treasureMapData"}},
    };
    // Stops the test on a different count, because the loop and the lookups by number below would
    // run past the end of the list.
    ASSERT_EQ(transport.requests.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& request = transport.requests[i];
        SCOPED_TRACE(expected[i].endpoint);
        EXPECT_EQ(request.wwwMethod, expected[i].endpoint);
        std::vector<std::string> keys;
        // The keys are compared in the order they are sent. Sorted by name, collectedGiftsData
        // would come before fbid, so this also holds the body to its insertion order.
        for (const auto& [key, value] : request.dataToSend.items()) keys.push_back(key);
        EXPECT_EQ(keys, expected[i].keys);
        EXPECT_EQ(request.limitTime, 5);
    }
    // Returns a copy, so that looking up a member cannot add one to the recorded request.
    const auto body = [&](size_t i) { return transport.requests[i].dataToSend; };
    EXPECT_EQ(body(0)["collectedGiftsData"], R"({"xmas":[1,2]})") << "the map travels as JSON text";
    EXPECT_EQ(body(1)["daysPassed"], 7);
    EXPECT_EQ(body(1)["deviceId"], KPlayer::deviceID());
    // The owned skins as JSON text: the default skin every player owns, and the witch.
    const auto skins = nlohmann::json::parse(body(3)["makeoverSkinsData"].get<std::string>());
    EXPECT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins["witch"], nlohmann::json::array({"hat"}));
    EXPECT_TRUE(skins.contains(PlayerSkinData::defaultSkinID));
    EXPECT_EQ(body(5)["beastData"], "{\"b\":1}");
    // The day number 2 becomes the text key "2", since JSON keys are strings, and the record
    // repeats it as its index.
    EXPECT_EQ(body(7)["birthdayData"], R"({"2":{"isCollected":true,"index":2,"date":"2026-03-02","level":40}})");
    // The Active state travels as the number 2, and the list of chapters is written even when it
    // is empty.
    EXPECT_EQ(body(8)["treasureMapData"], R"({"state":2,"chapters":[]})");
}

TEST_F(EventDataEndpointsTest, CollectedGiftsAreFetchedOnlyWhileNoneAreStored) {
    SignIn("555");
    testsupport::RecordingBackendTransport transport;
    // The reply is nested three deep: the gift map is JSON text in a member, and the object around
    // it is sent as a JSON string again.
    transport.AnswerAtOnce(false, Wrapped({{"collectedGiftsData", R"({"easter":[3]})"}}));
    client().CheckCollectedGifts();
    Frames(2);
    ASSERT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(KPlayerPrefs::GetConsumedGifts(), (KPlayerPrefs::IntListMap{{"easter", {3}}}));

    client().CheckCollectedGifts();
    Frames(2);
    EXPECT_EQ(transport.requests.size(), 1u) << "a stored map is not asked for again";
}

// Only a reply without a transport error, with Request true and a message reading "true" in
// whatever letter case, sets the condition. "TRUE" passes, while "yes", a missing message or
// Request false do not.
TEST_F(EventDataEndpointsTest, WelcomeBackIsFalseUntilTheBackendSaysTrue) {
    testsupport::RecordingBackendTransport transport;
    // Answers are held back so that the stored value can be looked at between the request and its
    // reply.
    transport.Hold();
    const struct {
        const char* reply;
        bool error;
        bool condition;
    } cases[] = {
        {R"({"Request":true,"message":"TRUE"})", false, true},
        {R"({"Request":true,"message":"False"})", false, false},
        {R"({"Request":true})", false, false},
        {R"({"Request":true,"message":"yes"})", false, false},
        {R"({"Request":false,"message":"True"})", false, false},
        {"garbled{", false, false},
        {R"({"Request":true,"message":"True"})", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Starts from true, so that the false seen below has to come from the check itself.
        KPlayerPrefs::SetWelcomeBackCondition(true);
        client().CheckWelcomeBackCondition();
        EXPECT_FALSE(KPlayerPrefs::GetWelcomeBackCondition()) << "stored false before the request";
        // The text is wrapped as a JSON string by hand, because one of the replies is not JSON
        // inside and could not be built as an object. The error case carries a reply that would
        // otherwise count as true.
        ASSERT_TRUE(Complete(transport, c.error, Body(std::string(c.reply)).dump()));
        EXPECT_EQ(KPlayerPrefs::GetWelcomeBackCondition(), c.condition);
    }
}

TEST_F(EventDataEndpointsTest, TheOneOffGiftIsStoredOnlyWhenTheReplyHoldsOne) {
    testsupport::RecordingBackendTransport transport;
    transport.Hold();
    client().CheckExtraGifts();
    // An empty object is a proper answer that holds no gift, and it must not be stored as a gift
    // without a title or rewards.
    Complete(transport, false, Wrapped(Body::object()));
    EXPECT_FALSE(KPlayerPrefs::GetPlayerGiftData()) << "no gift waiting";
    client().CheckExtraGifts();
    Complete(transport, false, Wrapped({{"Title", "Sorry"}, {"Subtitle", "for the outage"},
                                             {"Rewards", Body::array({{{"type", 16}, {"amount", 50}}})}}));
    auto gift = KPlayerPrefs::GetPlayerGiftData();
    // Ends the test if no gift was stored, since the following checks read through the optional.
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->Title, "Sorry");
    ASSERT_EQ(gift->Rewards.size(), 1u);
    EXPECT_EQ(gift->Rewards[0].amount, 50);
}

// Merging adds to what is owned and takes nothing away. The device's order stays and new parts are
// appended: "hat" with "broom" and "hat" from the backend gives "hat", "broom", without a second
// "hat".
TEST_F(EventDataEndpointsTest, MakeoverSkinsFromTheBackendAreMergedIntoTheOwnedOnes) {
    SignIn("555");
    PlayerSkinData::SkinData().OwnedSkins["witch"] = {"hat"};
    testsupport::RecordingBackendTransport transport;
    transport.AnswerAtOnce(false, Wrapped({{"makeoverSkinsData", R"({"witch":["broom","hat"],"pirate":["coat"]})"}}));
    client().GetMakeoverSkinsData();
    Frames(2);
    const auto& owned = PlayerSkinData::SkinData().OwnedSkins;
    ASSERT_EQ(owned.size(), 3u) << "the default skin, the witch and the pirate";
    EXPECT_EQ(owned.at("witch"), (std::vector<std::string>{"hat", "broom"}));
    EXPECT_EQ(owned.at("pirate"), (std::vector<std::string>{"coat"}));
    // Drops the copy in memory, so the next access has to read the stored one.
    PlayerSkinData::ResetForTests();
    EXPECT_EQ(PlayerSkinData::SkinData().OwnedSkins.size(), 3u) << "the merge was saved";
}

TEST_F(EventDataEndpointsTest, WhatsNewInitialisesTheControllerWhateverTheAnswer) {
    testsupport::RecordingBackendTransport transport;
    transport.Hold();
    const struct {
        const char* name;
        bool error;
        std::string reply;
        // Tells whether the backend answered, not whether the answer was of use: an empty or
        // unreadable record still gives true, and only the transport error gives false.
        bool flag;
        std::vector<int32_t> versions;
    } cases[] = {
        {"transport error", true, "", false, {}},
        {"empty", false, "", true, {}},
        {"no member", false, Wrapped({{"other", 1}}), true, {}},
        {"unreadable record", false, Wrapped({{"whatsNewData", "[nope"}}), true, {}},
        {"record", false, Wrapped({{"whatsNewData", R"({"collectedVersions":[4]})"}}), true, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied in each pass, so that a value afterwards shows that this very answer initialised
        // the controller.
        WhatsNewController::whatsNewData.reset();
        client().GetWhatsNewData();
        ASSERT_TRUE(Complete(transport, c.error, c.reply));
        ASSERT_TRUE(WhatsNewController::whatsNewData.has_value()) << "the controller was initialised";
        EXPECT_EQ(WhatsNewController::successfullGotData, c.flag);
        // A record without the list of versions counts the same as one with an empty list.
        EXPECT_EQ(WhatsNewController::whatsNewData->collectedVersions.value_or(std::vector<int32_t>{}), c.versions);
    }
}

// The later timeSaved wins, and on equal times the backend's record does. Three answers without a
// record differ: a null member puts the local record in play and saves it, an object without the
// member puts it in play unsaved, and an empty object changes nothing.
TEST_F(EventDataEndpointsTest, TheBeastRecordIsChosenBetweenDeviceAndBackend) {
    SignIn("555");
    const struct {
        const char* name;
        std::optional<BeastData> stored;
        std::string reply;  // the answer's text
        bool error;
        // With this set, the backend's record wins even when it is older, as day 1 does over day
        // 9. A record without beasts is still ignored, although it is dated later and holds an
        // egg.
        bool overrideIfRemoteExists;
        std::optional<size_t> beastsInPlay;  // none: the record in play stays as it was
        // Covers both sides: the record in play is sent back to the backend, and the device's
        // store holds the same text.
        bool saved;
    } cases[] = {
        {"remote later", Beasts(1, 1), Wrapped({{"beastData", engine::JsonRecord::ToText(Beasts(2, 2))}}), false,
         false, 2, true},
        {"stored later", Beasts(1, 3), Wrapped({{"beastData", engine::JsonRecord::ToText(Beasts(2, 2))}}), false,
         false, 1, true},
        {"equal times: the remote one", Beasts(1, 2),
         Wrapped({{"beastData", engine::JsonRecord::ToText(Beasts(2, 2))}}), false, false, 2, true},
        {"no remote record", Beasts(1, 2), Wrapped({{"beastData", nullptr}}), false, false, 1, true},
        {"empty answer changes nothing", Beasts(1, 2), Wrapped(Body::object()), false, false, std::nullopt, false},
        {"no member: the local one, unsaved", Beasts(1, 2), Wrapped({{"other", 1}}), false, false, 1, false},
        {"transport error: the local one", Beasts(1, 2), "", true, false, 1, false},
        {"override takes the remote one", Beasts(3, 9), Wrapped({{"beastData", engine::JsonRecord::ToText(Beasts(2, 1))}}),
         false, true, 2, true},
        {"override ignores an empty collection", Beasts(3, 1),
         Wrapped({{"beastData", engine::JsonRecord::ToText(Beasts(0, 9, 1))}}), false, true, std::nullopt, false},
        {"garbled record changes nothing", Beasts(1, 1), Wrapped({{"beastData", "{broken"}}), false, false,
         std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RecordingBackendTransport transport;
        transport.AnswerAtOnce(c.error, c.reply);
        KPlayerPrefs::SetRazoRaviverBeastData(c.stored ? engine::JsonRecord::ToText(*c.stored) : "");
        // Seven beasts occur in no stored or remote record of the table, so finding seven
        // afterwards means that the record in play was left alone.
        RazoRaviver::beastData = Beasts(7, 1);  // what was in play before
        client().GetRazoRaviverBeastData(false, c.overrideIfRemoteExists);
        Frames(2);
        ASSERT_TRUE(RazoRaviver::beastData);
        EXPECT_EQ(RazoRaviver::beastData->beastiary.collection.size(), c.beastsInPlay.value_or(7));
        // Counts the saves the fetch brought about. Where nothing is to be saved, not even an
        // unchanged record may be sent.
        EXPECT_EQ(Sent(transport, "SetRazoRaviverBeastData").size(), c.saved ? 1u : 0u);
        if (c.saved) {
            EXPECT_EQ(KPlayerPrefs::GetRazoRaviverBeastData(), engine::JsonRecord::ToText(*RazoRaviver::beastData));
        }
    }
}

TEST_F(EventDataEndpointsTest, WithoutAnIdTheLocalBeastRecordIsUsedAndTheHatcheryClearedWhenAsked) {
    testsupport::RecordingBackendTransport transport;
    // An id of "0" counts as signed out, so the fetch has to fall back to the device's record.
    KPlayer::myFBUser.fbID = "0";
    KPlayerPrefs::SetRazoRaviverBeastData(engine::JsonRecord::ToText(Beasts(2, 1, 1)));
    // The first argument asks for the hatchery to be emptied. The checks follow without a frame in
    // between, so the local record has to be in play when the call returns.
    client().GetRazoRaviverBeastData(true, false);
    EXPECT_TRUE(transport.requests.empty());
    ASSERT_TRUE(RazoRaviver::beastData);
    EXPECT_EQ(RazoRaviver::beastData->beastiary.collection.size(), 2u);
    EXPECT_TRUE(RazoRaviver::beastData->hatchery.eggs.empty());
    // The hatchery is emptied only in the record in play; the stored text keeps its egg.
    EXPECT_EQ(KPlayerPrefs::GetRazoRaviverBeastData(), engine::JsonRecord::ToText(Beasts(2, 1, 1)))
        << "not saved";
}

// Chooses as the beast record does, with two differences: on equal times the stored ticket wins,
// and an empty object starts a new ticket at level 0 instead of changing nothing.
TEST_F(EventDataEndpointsTest, TheTicketRecordIsChosenBetweenDeviceAndBackend) {
    SignIn("555");
    const struct {
        const char* name;
        std::string reply;
        bool error;
        bool overrideIfRemoteExists;
        int rewardLevelInPlay;
        // True once the backend has answered, even without a ticket in the answer; it stays false
        // only after the transport error.
        bool received;
        bool saved;
    } cases[] = {
        {"remote later", Wrapped({{"seasonalTicketData", engine::JsonRecord::ToText(Ticket(5, 3))}}), false, false, 5,
         true, true},
        {"equal times: the stored one", Wrapped({{"seasonalTicketData", engine::JsonRecord::ToText(Ticket(5, 2))}}),
         false, false, 2, true, true},
        {"override takes an older remote one",
         Wrapped({{"seasonalTicketData", engine::JsonRecord::ToText(Ticket(5, 1))}}), false, true, 5, true, true},
        {"empty answer: a new record", Wrapped(Body::object()), false, false, 0, true, false},
        {"no member: the stored one", Wrapped({{"other", 1}}), false, false, 2, true, false},
        {"transport error: the stored one, no answer", "", true, false, 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RecordingBackendTransport transport;
        transport.AnswerAtOnce(c.error, c.reply);
        // Clears the record in play and the received flag, which the last case needs to see false
        // after five cases that set it.
        SeasonalTicket::ResetForTests();
        // The stored ticket has level 2 and day 2. A remote one of day 3 beats it, one of day 2
        // does not, and one of day 1 wins only through the override.
        KPlayerPrefs::SetSeasonalTicketData(engine::JsonRecord::ToText(Ticket(2, 2)));
        client().GetSeasonalTicketData(false, c.overrideIfRemoteExists);
        Frames(2);
        ASSERT_TRUE(SeasonalTicket::seasonalTicketData);
        EXPECT_EQ(SeasonalTicket::seasonalTicketData->currentRewardLevel, c.rewardLevelInPlay);
        EXPECT_EQ(SeasonalTicket::isRemoteDataReceived, c.received);
        EXPECT_EQ(Sent(transport, "SetSeasonalTicketData").size(), c.saved ? 1u : 0u);
    }
}

TEST_F(EventDataEndpointsTest, BirthdayAndTreasureMapCallbacks) {
    testsupport::RecordingBackendTransport transport;
    transport.Hold();
    int treasureCalls = 0;
    auto treasure = [&](const std::optional<TreasureMapSubscription>&) { ++treasureCalls; };
    std::vector<std::optional<BirthdayDays>> birthdays;
    auto birthday = [&](const std::optional<BirthdayDays>& days) { birthdays.push_back(days); };

    // Without an id the two fetches differ: the birthday callback runs once with nothing, while
    // the treasure map's does not run at all. A caller waiting for the latter would wait in vain.
    KPlayer::myFBUser.fbID = "0";
    client().GetTreasureMapData(treasure);
    client().GetBirthdayData(birthday);
    Frames(2);
    EXPECT_EQ(transport.HeldCount(), 0u) << "nothing is sent without an id";
    EXPECT_EQ(treasureCalls, 0) << "the treasure map never calls back without an id";
    ASSERT_EQ(birthdays.size(), 1u);
    EXPECT_FALSE(birthdays[0]);

    SignIn("555");
    std::optional<TreasureMapSubscription> received;
    client().GetTreasureMapData([&](const std::optional<TreasureMapSubscription>& s) {
        ++treasureCalls;
        received = s;
    });
    // The order of the two calls matters, as the held requests are completed oldest first: the
    // first reply below goes to the treasure map and the second to the birthdays.
    client().GetBirthdayData(birthday);
    ASSERT_TRUE(Complete(transport, false, Wrapped({{"treasureMapData", R"({"state":3})"}})));
    ASSERT_TRUE(Complete(transport, 
        false, Wrapped({{"birthdayData", R"({"1":{"isCollected":true,"index":1,"date":"d","level":12}})"}})));
    EXPECT_EQ(treasureCalls, 1);
    ASSERT_TRUE(received);
    // The number 3 in the record reads back as Completed.
    EXPECT_EQ(received->state, TreasureMapSubscription::Completed);
    ASSERT_EQ(birthdays.size(), 2u);
    ASSERT_TRUE(birthdays[1]);
    // The text key "1" is turned back into the day number 1.
    EXPECT_EQ(birthdays[1]->at(1).level, 12);

    // The record breaks off in the middle. The callback still has to run, so that the caller
    // learns that the fetch has ended.
    client().GetBirthdayData(birthday);
    ASSERT_TRUE(Complete(transport, false, Wrapped({{"birthdayData", "[1,2"}})));
    ASSERT_EQ(birthdays.size(), 3u);
    EXPECT_FALSE(birthdays[2]) << "an unreadable member gives nothing";
}

// Through the stand-in: a save comes back on the next fetch, and a broken answer keeps the
// device's records.
TEST_F(EventDataEndpointsTest, RecordsSavedOnTheBackendComeBackAndFaultsKeepTheDevicesCopy) {
    SignIn("777");
    RazoRaviver::beastData = Beasts(2, 1);
    RazoRaviver::SaveBeastData();
    ASSERT_TRUE(backend.WaitForRequests(1, 5s));
    // The condition is never true, so this simply runs the app for 50 ms, giving the answer to the
    // save time to be handled before the device's copies are removed.
    RunUntilReal([] { return false; }, 50ms);

    // Both the stored text and the record in play are removed, which leaves the backend as the
    // only source for the two beasts.
    KPlayerPrefs::SetRazoRaviverBeastData("");
    RazoRaviver::beastData.reset();
    client().GetRazoRaviverBeastData(false, false);
    ASSERT_TRUE(RunUntilReal([] { return RazoRaviver::beastData.has_value(); }));
    EXPECT_EQ(RazoRaviver::beastData->beastiary.collection.size(), 2u) << "only the backend had it";

    for (Fault fault : {Fault::Garbled, Fault::HttpError, Fault::EmptyBody}) {
        SCOPED_TRACE(standin::FaultName(fault));
        KPlayerPrefs::SetSeasonalTicketData(engine::JsonRecord::ToText(Ticket(4, 1)));
        // Leaves no ticket in play, so the wait below ends only when this fetch has put one there.
        SeasonalTicket::ResetForTests();
        backend.InjectFault("GetSeasonalTicketData", fault);
        client().GetSeasonalTicketData(false, false);
        ASSERT_TRUE(RunUntilReal([] { return SeasonalTicket::seasonalTicketData.has_value(); }));
        // An empty body is an answer with no record in it: a new ticket record, not saved.
        EXPECT_EQ(SeasonalTicket::seasonalTicketData->currentRewardLevel, fault == Fault::EmptyBody ? 0 : 4);
        // The stored ticket survives all three faults, also the empty body, which puts a new
        // ticket at level 0 in play.
        EXPECT_EQ(KPlayerPrefs::GetSeasonalTicketData(), engine::JsonRecord::ToText(Ticket(4, 1)));
    }
}

// Over HTTP to the stand-in, which answers too late: what each fetch keeps when its answer would
// have changed it.
TEST_F(EventDataEndpointsTest, ATimedOutFetchKeepsTheDevicesState) {
    SignIn("777");
    ShortenTimeLimits();
    backend.SetHoldTime(5s);
    // The replies are ones that would change the device, a gift map here and a true condition
    // below. Taking in a late answer would therefore show in the checks.
    backend.AddEndpoint("GetCollectedGifts", [](const nlohmann::json&, standin::PlayerStore&) {
        return standin::Reply::Status(200, Wrapped({{"collectedGiftsData", R"({"easter":[3]})"}}));
    });
    backend.AddEndpoint("GetWelcomeBackData", [](const nlohmann::json&, standin::PlayerStore&) {
        return standin::Reply::Status(200, Wrapped({{"Request", true}, {"message", "True"}}));
    });
    const struct {
        const char* endpoint;
        std::function<void()> fetch;
    } cases[] = {
        {"GetCollectedGifts", [this] { client().CheckCollectedGifts(); }},
        {"GetWelcomeBackData", [this] { client().CheckWelcomeBackCondition(); }},
        // The stand-in holds no ticket: its answer would reset the stored one.
        {"GetSeasonalTicketData", [this] { client().GetSeasonalTicketData(false, false); }},
    };
    KPlayerPrefs::SetSeasonalTicketData(engine::JsonRecord::ToText(Ticket(4, 1)));
    // All at once, so the time-out is waited for once.
    for (const auto& c : cases) {
        // The fault is set before its fetch, so that the request cannot be answered normally
        // first.
        backend.InjectFault(c.endpoint, Fault::Timeout);
        c.fetch();
    }
    // Counts requests that have ended in whatever way, as a time-out leaves no new record to wait
    // for. The frames after it let the callbacks finish.
    ASSERT_TRUE(RunUntilReal([&] { return requestsEnded == 3; }));
    Frames(3);
    EXPECT_FALSE(KPlayerPrefs::GetConsumedGifts());
    EXPECT_FALSE(KPlayerPrefs::GetWelcomeBackCondition());
    ASSERT_TRUE(SeasonalTicket::seasonalTicketData.has_value()) << "the device's record serves";
    EXPECT_EQ(SeasonalTicket::seasonalTicketData->currentRewardLevel, 4);
    EXPECT_EQ(KPlayerPrefs::GetSeasonalTicketData(), engine::JsonRecord::ToText(Ticket(4, 1)));
    // One request for each fetch: a time-out leads neither to a second attempt nor to a save.
    EXPECT_EQ(backend.RequestCount(), 3u);
}

// Through the stand-in: a reply that is the object itself reads like the string-wrapped form.
TEST_F(EventDataEndpointsTest, EachFetchReadsTheBareAndTheStringWrappedReply) {
    SignIn("777");
    // The inner record is JSON text in both forms; only the object around it is sent either bare
    // or as a string.
    const Body gifts = {{"collectedGiftsData", R"({"easter":[3]})"}};
    const Body gift = {{"Title", "Sorry"}, {"Rewards", Body::array({{{"type", 16}, {"amount", 50}}})}};
    const Body ticket = {{"seasonalTicketData", engine::JsonRecord::ToText(Ticket(6, 2))}};
    for (bool bare : {false, true}) {
        SCOPED_TRACE(bare ? "bare" : "string-wrapped");
        // Clears what the first pass stored. Otherwise the gifts would not be asked for again, and
        // the wait below would be met by old records.
        KPlayerPrefs::DeleteAll();
        SeasonalTicket::ResetForTests();
        for (const auto& [endpoint, reply] : {std::pair{"GetCollectedGifts", gifts}, std::pair{"GetGiftData", gift},
                                              std::pair{"GetSeasonalTicketData", ticket}}) {
            const std::string body = bare ? reply.dump() : Wrapped(reply);
            // The text is captured by value, because the handler runs long after this loop's local
            // is gone.
            backend.AddEndpoint(endpoint, [body](const nlohmann::json&, standin::PlayerStore&) {
                return standin::Reply::Status(200, body);
            });
        }
        client().CheckCollectedGifts();
        client().CheckExtraGifts();
        client().GetSeasonalTicketData(false, false);
        // The three answers may come in any order, so the wait is for all of their records
        // together.
        ASSERT_TRUE(RunUntilReal([] {
            return KPlayerPrefs::GetConsumedGifts() && KPlayerPrefs::GetPlayerGiftData() &&
                   SeasonalTicket::seasonalTicketData.has_value();
        }));
        EXPECT_EQ(KPlayerPrefs::GetConsumedGifts(), (KPlayerPrefs::IntListMap{{"easter", {3}}}));
        EXPECT_EQ(KPlayerPrefs::GetPlayerGiftData()->Title, "Sorry");
        EXPECT_EQ(SeasonalTicket::seasonalTicketData->currentRewardLevel, 6);
    }
}

// Through the stand-in: each record saved on one device comes back on a fresh one.
TEST_F(EventDataEndpointsTest, EachSavedRecordComesBackFromTheStandIn) {
    SignIn("888");
    // Saves five records in turn, so that each has to come back through its own endpoint when it
    // is fetched below.
    client().SetCollectedGifts({{"womensday", {2026}}});
    PlayerSkinData::SkinData().OwnedSkins["pirate"] = {"coat"};
    client().SetMakeoverSkinsData();
    client().SetSeasonalTicketData(engine::JsonRecord::ToText(Ticket(6, 4)));
    client().SetBirthdayData({{3, BirthdayData{false, 3, "d", 30}}});
    TreasureMap::Instance().Subscription.state = TreasureMapSubscription::Offered;
    client().SetTreasureMapData();
    // Put back before the request has been waited for, so the save has to take its state at the
    // time of the call.
    TreasureMap::Instance().Subscription.state = TreasureMapSubscription::None;
    // One request for each of the five saves. The short run after it lets their answers be handled
    // before the fetches begin.
    ASSERT_TRUE(backend.WaitForRequests(5, 5s));
    RunUntilReal([] { return false; }, 100ms);

    // A fresh device.
    PlayerSkinData::SkinData().OwnedSkins.clear();
    std::optional<BirthdayDays> days;
    std::optional<TreasureMapSubscription> subscription;
    client().CheckCollectedGifts();
    client().GetMakeoverSkinsData();
    client().GetSeasonalTicketData(false, false);
    // The callbacks write to locals of this test, so the test has to see both answers before it
    // ends.
    client().GetBirthdayData([&](const std::optional<BirthdayDays>& d) { days = d; });
    client().GetTreasureMapData([&](const std::optional<TreasureMapSubscription>& s) { subscription = s; });
    ASSERT_TRUE(RunUntilReal([&] { return days && subscription && SeasonalTicket::seasonalTicketData; }));
    // Gifts and skins are not part of the wait above, so their answers get a further 100 ms to
    // arrive.
    RunUntilReal([] { return false; }, 100ms);

    EXPECT_EQ(KPlayerPrefs::GetConsumedGifts(), (KPlayerPrefs::IntListMap{{"womensday", {2026}}}));
    EXPECT_EQ(PlayerSkinData::SkinData().OwnedSkins.at("pirate"), std::vector<std::string>{"coat"});
    EXPECT_EQ(SeasonalTicket::seasonalTicketData->currentRewardLevel, 6);
    EXPECT_EQ(days->at(3).level, 30);
    EXPECT_EQ(subscription->state, TreasureMapSubscription::Offered);
}

}  // namespace
