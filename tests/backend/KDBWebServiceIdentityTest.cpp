// The identity blocks and the device data that the backend's bodies carry.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/DateTime.h"
#include "foundation/DeviceInfo.h"
#include "foundation/TimeConverter.h"
#include "foundation/VersionInfo.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/BackendFixture.h"

using Body = KDBWebService::Body;
using Dictionary = KDBWebService::StringDictionary;

namespace {

Body Pairs(std::initializer_list<std::pair<const char*, std::string>> pairs) {
    Body list = Body::array();
    for (const auto& [key, value] : pairs) list.push_back(Body{{"Key", key}, {"Value", value}});
    return list;
}

class KDBWebServiceIdentityTest : public testsupport::BackendTest {
protected:
    KDBWebServiceIdentityTest() { DeviceInfo::SetDeviceIDForTests("device-A"); }
};

TEST_F(KDBWebServiceIdentityTest, ASignedOutPlayerSendsTheDeviceAndSocialIdZero) {
    // No social id has been set yet. The facebookId entry is still sent, with the text "0", so the
    // list keeps its two entries.
    EXPECT_EQ(KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(false),
              Pairs({{"deviceId", "device-A"}, {"facebookId", "0"}}));

    KPlayer::myFBUser.fbID = "";  // never empty on the wire
    EXPECT_EQ(KDBWebService::GetMultiKeySetupForSyncing(false)["facebookId"], "0");

    KPlayer::myFBUser.fbID = "1234";
    EXPECT_EQ(KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(false),
              Pairs({{"deviceId", "device-A"}, {"facebookId", "1234"}}));
}

TEST_F(KDBWebServiceIdentityTest, TheFirstDeviceIdOutlivesAChangeOfTheDeviceId) {
    // This call has to come before the id changes, while the first id and the current one are both
    // "device-A". The argument picks between them: true gives the first id, false the current one.
    EXPECT_EQ(KDBWebService::GetMultiKeySetupForSyncing(true)["deviceId"], "device-A");
    EXPECT_EQ(KDBWebService::GetMultiKeySetupForSyncing(false)["deviceId"], "device-A");

    DeviceInfo::SetDeviceIDForTests("device-B");
    EXPECT_EQ(KDBWebService::GetMultiKeySetupForSyncing(true)["deviceId"], "device-A");
    EXPECT_EQ(KDBWebService::GetMultiKeySetupForSyncing(false)["deviceId"], "device-B");
}

TEST_F(KDBWebServiceIdentityTest, KeyValueListsKeepTheOrderAndWriteEveryValueAsText) {
    // The keys are neither sorted nor grouped by type, so a list that came out sorted would fail.
    // Each kind of value has its own text: bools become "True" and "False" with a capital, numbers
    // their plain digits, and null an empty string.
    Body mixed;
    mixed["zeta"] = "text";
    mixed["NewGame"] = true;
    mixed["SyncGold"] = false;
    mixed["Gold"] = -15;
    mixed["ratio"] = 1.5;
    mixed["nothing"] = nullptr;
    EXPECT_EQ(KDBWebService::DynamoDictionaryFormat(mixed), Pairs({{"zeta", "text"},
                                                                   {"NewGame", "True"},
                                                                   {"SyncGold", "False"},
                                                                   {"Gold", "-15"},
                                                                   {"ratio", "1.5"},
                                                                   {"nothing", ""}}));

    // "b" stands before "a" to show that a dictionary keeps its order as well.
    Dictionary texts{{"b", "2"}, {"a", "1"}};
    EXPECT_EQ(KDBWebService::DynamoDictionaryFormat(texts), Pairs({{"b", "2"}, {"a", "1"}}));
    // An empty dictionary gives an empty array, which is not equal to a null Body.
    EXPECT_EQ(KDBWebService::DynamoDictionaryFormat(Dictionary{}), Body::array());
}

TEST_F(KDBWebServiceIdentityTest, DeviceDataHasItsEntriesInOrderFromThePlayerState) {
    KPlayer::gold = 7;
    KPlayer::potions = 40;
    KPlayer::lives = 3;
    // The two lists share one numbering: boosters fill Booster1 to Booster3 and preLevelboosters
    // Booster4 to Booster6. So the third entry here, 1, is Booster3, and the first entry of the
    // next list, 4, is Booster4.
    KPlayer::boosters = {2, 0, 1};
    KPlayer::preLevelboosters = {4, 5, 6};
    // The old and the new segment differ on purpose: the block must carry 2, the old one.
    KPlayer::segmentationOld = 2;
    KPlayer::segmentationNew = 1;
    KPlayer::lastSaveTime = "5/1/2024 10:00:00 AM";

    Dictionary data = KDBWebService::GetPlayerDeviceData();
    std::vector<std::string> keys;
    for (const auto& entry : data) keys.push_back(entry.first);
    // The gold sync replaces Gold in place and appends its own entries after this block, so a
    // change in the order here changes that request as well.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "DeviceModel",    "DeviceName",      "DeviceType", "DeviceID",     "Gold",
                        "Potions",        "Lives",           "Booster1",   "Booster2",     "Booster3",
                        "Booster4",       "Booster5",        "Booster6",   "Segmentation", "LastSaveTime",
                        "Last5LivesTime", "OperatingSystem", "Platform",   "AppVersion",   "Language"}));
    EXPECT_EQ(data["DeviceID"], "device-A");
    EXPECT_EQ(data["Gold"], "7");
    EXPECT_EQ(data["Potions"], "40");
    EXPECT_EQ(data["Lives"], "3");
    EXPECT_EQ(data["Booster1"], "2");
    EXPECT_EQ(data["Booster3"], "1");
    EXPECT_EQ(data["Booster4"], "4");
    EXPECT_EQ(data["Booster6"], "6");
    EXPECT_EQ(data["Segmentation"], "2");
    EXPECT_EQ(data["LastSaveTime"], "5/1/2024 10:00:00 AM");
    // Not set in this test, so it goes out as the stored text of the smallest date and not as an
    // empty value.
    EXPECT_EQ(data["Last5LivesTime"], TimeConverter::ToStoredText(engine::DateTime::MinValue));
    EXPECT_EQ(data["AppVersion"], VersionInfo::Current().ToString());
    // Holds for all entries, including the model, name and language, whose values depend on the
    // machine that runs the test.
    for (const auto& [key, value] : data) EXPECT_FALSE(value.empty()) << key;

    // Built anew each time: a later change of the state shows in the next block.
    KPlayer::gold = 8;
    EXPECT_EQ(KDBWebService::GetPlayerDeviceData()["Gold"], "8");
}

TEST_F(KDBWebServiceIdentityTest, ASocialIdIsOnlyThereOnceThePlayerHasSignedIn) {
    // Starts with a value to show that a call that returns false also clears the output, and
    // doesn't leave an old id in it.
    std::optional<std::string> fbid = "stale";
    EXPECT_FALSE(client().GetFacebookID(fbid));
    EXPECT_FALSE(fbid.has_value());

    // An empty id counts as not signed in, just like one that was never set.
    KPlayer::myFBUser.fbID = "";
    EXPECT_FALSE(client().GetFacebookID(fbid));

    KPlayer::myFBUser.fbID = "98765";
    EXPECT_TRUE(client().GetFacebookID(fbid));
    EXPECT_EQ(fbid, "98765");
    EXPECT_FALSE(client().machineID().empty());
}

TEST_F(KDBWebServiceIdentityTest, TheBackendFindsThePlayerByTheIdentityInTheBody) {
    KPlayer::myFBUser.fbID = "555";
    Body body;
    body["allKeys"] = KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(false);
    bool done = false;
    // The callback's arguments are ignored: the test needs only the end of the request, since it
    // looks at what was sent.
    Send("SaveWebData", body, [&](bool, const std::string&) { done = true; });
    ASSERT_TRUE(RunUntilReal([&] { return done; }));

    // Reads the recorded request and not the local body, so the Key/Value list has made the whole
    // trip through text. at(0) throws if nothing was recorded.
    standin::Identity seen = standin::Identity::FromBody(backend.Requests().at(0).Json());
    EXPECT_EQ(seen.deviceId, "device-A");
    EXPECT_EQ(seen.socialId, "555");
}

}  // namespace
