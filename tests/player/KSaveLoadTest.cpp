#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Identity.h"
#include "engine/JsonRecord.h"
#include "foundation/DeviceInfo.h"
#include "foundation/TimeConverter.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "player/Player.h"
#include "shell/startup/Homescreen.h"
#include "support/BackendFixture.h"
#include "support/ChapterDataFixture.h"
#include "support/DebugSwitch.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"
#include "support/RecordingBackendTransport.h"

using engine::DateTime;
using engine::Json;

namespace {

constexpr const char* kDevice = "device-under-test";

// The network switch, the save-and-load statics and the device id, fresh per test.
class SaveLoadState {
public:
    SaveLoadState() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The pointer is taken before the move, as the unique_ptr is empty afterwards.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        DeviceInfo::SetDeviceIDForTests(kDevice);
        KSaveLoad::ResetForTests();
        Homescreen::userDataLoaded = false;
    }
    ~SaveLoadState() {
        KSaveLoad::ResetForTests();
        Homescreen::userDataLoaded = false;
        DeviceInfo::SetDeviceIDForTests(std::nullopt);
        platform::InstallConnectivityProbe(nullptr);
    }
    // Does not own the probe. It can be used until the destructor installs another one in its
    // place.
    platform::FakeConnectivityProbe* network = nullptr;
};

// All stamps share one date and differ in their time of day, so UtcStamp(10, 0, 1) is exactly one
// second later than UtcStamp(10, 0, 0).
std::string UtcStamp(int h, int m, int s) {
    return TimeConverter::ToStoredText(
        DateTime::SpecifyKind(DateTime(2024, 1, 15, h, m, s), engine::DateTimeKind::Utc));
}

// A device record a player left behind: 3 lives, 120 gold, two levels.
Player DeviceRecord(const std::string& stamp) {
    Player p;
    // Defaults first, then the fields that matter; the other way round the reset would wipe them.
    // The 3 lives and 120 gold differ from a new player's 5 and 50, so a test can tell which
    // record was installed. With newGame false a load fetches the backend copy instead of
    // registering the device.
    p.ResetPlayerData();
    p.newGame = false;
    p.lives = 3;
    p.gold = 120;
    p.potions = 7;
    p.levelScores = Player::LevelScores{{1, LevelStats(1000, 2)}, {2, LevelStats(2000, 1)}};
    p.quests = std::vector<Quest>(2);
    p.goldSpend = 11;
    p.listFBLivesFromFriends = std::vector<std::string>{"device-friend"};
    p.lastSaveTime = stamp;
    return p;
}

// Missing and unreadable text both give nullopt, so a test that needs a record fails in either
// case. The store is a parameter because the load tests also read one reopened from disk.
std::optional<Player> StoredRecord(engine::KeyValueStore& store) {
    std::string text = store.GetString(KPlayerPrefs::UserSpecKey(KPlayerPrefs::USER_DATA));
    if (text.empty()) return std::nullopt;
    auto read = engine::JsonRecord::Parse<Player>(text);
    return read.ok() ? std::optional<Player>(read.value()) : std::nullopt;
}

// ---- Saving, against a backend that answers when the test says ----

class KSaveLoadSaveTest : public testsupport::PlayerPrefsTest {
protected:
    // A save writes nothing until a record is installed, and these tests do not load one. The body
    // runs after the member state has reset KSaveLoad, so the flag stays set.
    KSaveLoadSaveTest() { KSaveLoad::recordInstalled = true; }

    std::optional<Player> Stored() { return StoredRecord(store()); }

    SaveLoadState state;
    testsupport::InstalledClock clock;
    testsupport::RecordingBackendTransport transport;
};

TEST_F(KSaveLoadSaveTest, OnlineTheDeviceCopyIsWrittenAtOnceAndAgainWhenTheReplyComes) {
    // Replies are now held until CompleteOldest, so whatever is seen before that call cannot
    // depend on the backend.
    transport.Hold();
    KPlayer::lives = 4;
    KSaveLoad::SaveData("SomePoint",
                        std::vector<DBSaveParameter>{DBSaveParameter::Lives, DBSaveParameter::Potion});
    ASSERT_EQ(transport.requests.size(), 1u) << "sent before SaveData returned";
    const auto& request = transport.requests[0];
    EXPECT_EQ(request.wwwMethod, "SaveUserDataMultiKey");
    std::vector<std::string> keys;
    // The requested parts come first, in the order given, followed by five keys that go with a
    // save. Index 0 is therefore Lives, 2 the stamp and 4 the save point, and values travel as
    // text.
    for (const auto& pair : request.dataToSend["dataToUpdate"]) keys.push_back(pair["Key"]);
    EXPECT_EQ(keys, (std::vector<std::string>{"Lives", "Potions", "LastSaveTime", "Platform", "Point",
                                              "Email", "PlayerName"}));
    EXPECT_EQ(request.dataToSend["dataToUpdate"][0]["Value"], "4");
    // Request and device carry the same stamp, so after a successful save a load finds them equal
    // and keeps the device copy.
    EXPECT_EQ(request.dataToSend["dataToUpdate"][2]["Value"], KPlayer::lastSaveTime);
    EXPECT_EQ(request.dataToSend["dataToUpdate"][4]["Value"], "SomePoint");
    EXPECT_EQ(request.dataToSend["allKeys"][0]["Value"], kDevice);
    ASSERT_TRUE(Stored()) << "the device copy does not wait for the backend";
    EXPECT_EQ(Stored()->lives, 4);
    EXPECT_EQ(Stored()->lastSaveTime, KPlayer::lastSaveTime);

    KPlayer::lives = 2;  // changed while the request is out
    // True marks the call as failed. The device copy is written again even then, from the state of
    // that moment, so it shows 2 lives and not the 4 that were sent.
    transport.CompleteOldest(true, "lost");
    Frames(2);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->lives, 2) << "the device gets the state as it is when the call has ended";
}

TEST_F(KSaveLoadSaveTest, ABackendThatNeverAnswersLosesNothingOnTheDevice) {
    transport.Hold();
    KPlayer::SetLevelScores({{1, LevelStats(127250, 3)}});
    KSaveLoad::SaveDataAfterLevel("LevelComplete1;0");
    // Thirty frames without a reply: the level is already in the store, and the request is not
    // sent a second time.
    Frames(30);
    ASSERT_EQ(transport.requests.size(), 1u);
    ASSERT_TRUE(Stored());
    ASSERT_TRUE(Stored()->levelScores);
    EXPECT_EQ(Stored()->levelScores->at(1), LevelStats(127250, 3));
}

TEST_F(KSaveLoadSaveTest, WithoutPartsOrOfflineTheDeviceCopyIsWrittenAtOnce) {
    KPlayer::gold = 33;
    KSaveLoad::SaveData("DeviceOnly", std::nullopt);
    // No frame has run since the call, so the write must have happened inside SaveData.
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->gold, 33);

    // Parts are given this time, but with the network off they are not sent; the device copy alone
    // carries the change.
    state.network->SetOnline(false);
    KPlayer::gold = 44;
    KSaveLoad::SaveData("Offline", std::vector<DBSaveParameter>{DBSaveParameter::Gold});
    EXPECT_EQ(Stored()->gold, 44);
    EXPECT_TRUE(transport.requests.empty()) << "nothing is queued for later either";
}

TEST_F(KSaveLoadSaveTest, TheAfterLevelSaveSendsItsParts) {
    KSaveLoad::SaveDataAfterLevel("LevelComplete12;1", false);
    Frames(2);
    ASSERT_EQ(transport.requests.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& pair : transport.requests[0].dataToSend["dataToUpdate"]) keys.push_back(pair["Key"]);
    // Thirteen parts and then the same five closing keys. Gold is not among them, so an
    // after-level save keeps changed gold on the device without sending it.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Levels", "Lives", "Booster1", "Booster2", "Booster3", "Booster4",
                                        "Booster5", "Booster6", "UnlimitedBooster4", "UnlimitedBooster5",
                                        "UnlimitedBooster6", "Potions", "PlayLevelRewardsProgress",
                                        "LastSaveTime", "Platform", "Point", "Email", "PlayerName"}));

    // Without this step the second stamp would equal the first, and the check could not show that
    // the device-only save took a new one.
    clock.clock->Advance(5);
    KSaveLoad::SaveDataAfterLevel("Seasonal Ticket Save", true);
    EXPECT_EQ(transport.requests.size(), 1u) << "device only";
    EXPECT_EQ(KPlayer::lastSaveTime, TimeConverter::ToStoredText(clock.clock->UtcNow())) << "still stamped";
    EXPECT_EQ(*Stored()->lastSaveTime, KPlayer::lastSaveTime);
}

TEST_F(KSaveLoadSaveTest, TwoSavesInOneFrameEachSendTheirPartsAndTheDeviceEndsWithBoth) {
    transport.Hold();
    KPlayer::lives = 4;
    KSaveLoad::SaveData("first", std::vector<DBSaveParameter>{DBSaveParameter::Lives});
    KPlayer::potions = 9;
    KSaveLoad::SaveData("second", std::vector<DBSaveParameter>{DBSaveParameter::Potion});
    // The saves are not merged: each request carries its own part. The device write covers the
    // whole record, which is how both changes end up in the store.
    ASSERT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(transport.requests[0].dataToSend["dataToUpdate"][0]["Key"], "Lives");
    EXPECT_EQ(transport.requests[1].dataToSend["dataToUpdate"][0]["Key"], "Potions");
    // The reply is a JSON string whose content is JSON again, so it has to be parsed twice.
    transport.CompleteOldest(false, R"("{\"Request\":true}")");
    transport.CompleteOldest(false, R"("{\"Request\":true}")");
    Frames(2);
    EXPECT_EQ(Stored()->lives, 4);
    EXPECT_EQ(Stored()->potions, 9);
}

TEST_F(KSaveLoadSaveTest, ASaveBeforeAnyLoadLeavesTheStoredCopiesAlone) {
    // Before a load KPlayer does not hold the stored player. Saving now would replace the 999 gold
    // with values that belong to nobody.
    KSaveLoad::recordInstalled = false;
    KPlayerPrefs::SetUserData("{\"gold\": 999}");
    KSaveLoad::SaveData("TooEarly", std::vector<DBSaveParameter>{DBSaveParameter::Lives});
    Frames(2);
    EXPECT_EQ(KPlayerPrefs::GetUserData(), "{\"gold\": 999}");
    EXPECT_TRUE(transport.requests.empty());
    EXPECT_NE(KPlayer::lastSaveTime, "") << "the stamp is still taken";
}

// ---- Loading, against the backend stand-in over HTTP and a real store ----

class KSaveLoadLoadTest : public testsupport::BackendTest {
protected:
    KSaveLoadLoadTest() : chapters(450) {}

    // The stand-in's record of this device, as a save of the backend would leave it.
    void BackendHas(const Json& fields) {
        standin::Identity identity;
        identity.deviceId = kDevice;
        auto player = backend.players().FindOrCreate(identity);
        ASSERT_TRUE(player.has_value());
        // Two weeks before the stand-in's clock, which is the machine's.
        backend.players().Set(*player, "DateCreated",
                              TimeConverter::ToStoredText(DateTime::UtcNow().AddDays(-14).AddHours(-1)));
        // Text is stored as it is and other values as their JSON text, so "300" and 300 end up the
        // same. The fields are written after DateCreated, so a test can replace that date too.
        for (const auto& [key, value] : fields.items())
            backend.players().Set(*player, key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    void DeviceHas(const Player& record) { KPlayerPrefs::SetUserData(engine::JsonRecord::ToText(record)); }
    // Runs until the flag is up, so the flag must be down beforehand. A test that loads twice has
    // to clear it, or the second call would return before anything is loaded. It waits in real
    // time because the answers come over HTTP.
    bool Load() {
        KSaveLoad* saveLoad = KSaveLoad::Instance();
        saveLoad->StartCoroutine(saveLoad->LoadPlayerDataMobile());
        return RunUntilReal([] { return Homescreen::userDataLoaded; });
    }
    size_t RequestsTo(const std::string& endpoint) {
        size_t n = 0;
        for (const auto& r : backend.Requests()) n += r.endpoint == endpoint;
        return n;
    }
    // What a later run reads from the store's file.
    std::optional<Player> StoredOnDisk() {
        // Values still in memory are not in the file, so they are flushed before a second store
        // opens it.
        KPlayerPrefs::Save();
        auto later = temp.Reopen();
        return StoredRecord(*later);
    }

    SaveLoadState state;
    testsupport::InstalledClock clock;
    testsupport::ChapterDataFixture chapters;
};

TEST_F(KSaveLoadLoadTest, AFirstStartOfflineInstallsANewPlayerAndWritesIt) {
    // No record and no network: what is installed can come from neither copy and consists of a new
    // player's defaults.
    state.network->SetOnline(false);
    ASSERT_TRUE(Load());
    EXPECT_EQ(KPlayer::gold, 50);
    EXPECT_EQ(KPlayer::lives, 5);
    EXPECT_TRUE(KPlayer::newGame);
    EXPECT_FALSE(KSaveLoad::Instance()->isUserLoadedFromDB);
    EXPECT_EQ(backend.RequestCount(), 0u);
    auto stored = StoredOnDisk();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->gold, 50);
    EXPECT_EQ(*stored->preLevelBoosters, (std::vector<int32_t>{0, 0, 0}));
    // An end time one hour back means that no unlimited booster is running at the start. The exact
    // comparison works because the test clock stands still.
    EXPECT_EQ((*stored->unlimitedPreLevelBoostersEndTimes)[0], clock.clock->Now().AddHours(-1));
    EXPECT_EQ(*stored->rankingEventData, "");
    EXPECT_EQ(KPlayerPrefs::GetUserInstallVersion(), std::to_string(VersionInfo::Current().ToIntOld()));
}

TEST_F(KSaveLoadLoadTest, ANewGameIsRegisteredWithTheBackendInsteadOfFetched) {
    ASSERT_TRUE(Load());
    // Without a device record the player counts as new, and the load announces the device instead
    // of asking for data.
    EXPECT_EQ(RequestsTo("SetNewPlayer"), 1u);
    EXPECT_EQ(RequestsTo("GetAllUserDataMultiKey"), 0u);
    EXPECT_TRUE(KPlayer::newGame) << "the backend saw this device for the first time";
    EXPECT_EQ(backend.players().PlayerCount(), 1);

    // The next start: the backend knows the device now and says so.
    KPlayer::ResetForTests();
    Homescreen::userDataLoaded = false;
    ASSERT_TRUE(Load());
    // The stored record still said new game, so the device is announced again. This time the
    // backend knows it, and the flag is cleared in KPlayer and in the store.
    EXPECT_EQ(RequestsTo("SetNewPlayer"), 2u);
    EXPECT_FALSE(KPlayer::newGame);
    EXPECT_FALSE(StoredOnDisk()->newGame) << "saved as NewGameSet";
}

TEST_F(KSaveLoadLoadTest, ALaterDeviceCopyWinsThoughTheBackendCopyIsFetched) {
    DeviceHas(DeviceRecord(UtcStamp(10, 0, 1)));
    BackendHas({{"LastSaveTime", UtcStamp(10, 0, 0)}, {"Lives", "1"}, {"Gold", "900"}, {"Potions", "40"}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(RequestsTo("GetAllUserDataMultiKey"), 1u);
    // The flag says that the fetch succeeded, not that its copy was used: the values below are all
    // the device's.
    EXPECT_TRUE(KSaveLoad::Instance()->isUserLoadedFromDB);
    EXPECT_EQ(KPlayer::lives, 3);
    EXPECT_EQ(KPlayer::gold, 120);
    EXPECT_EQ(KPlayer::potions, 7);
    EXPECT_EQ(KPlayer::quests->size(), 2u);
    EXPECT_EQ(KPlayer::goldSpend, 11);
}

TEST_F(KSaveLoadLoadTest, ALaterBackendCopyWinsAndIsWrittenBackAtOnce) {
    DeviceHas(DeviceRecord(UtcStamp(10, 0, 0)));
    BackendHas({{"LastSaveTime", UtcStamp(10, 0, 1)},
                {"Lives", "2"},
                {"Gold", "300"},
                {"Potions", "40"},
                {"Levels", R"({"1":{"pointsCollected":5000,"starsCollected":3}})"}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(KPlayer::lives, 2);
    EXPECT_EQ(KPlayer::gold, 300);
    EXPECT_EQ(KPlayer::potions, 40);
    // Level 1 exists in both copies and ends with the backend's 5000. Level 2 exists on the device
    // alone and would be lost if the map were replaced as a whole.
    EXPECT_EQ(KPlayer::GetLevelScores().at(1).pointsCollected, 5000);
    EXPECT_EQ(KPlayer::GetLevelScores().at(2).pointsCollected, 2000) << "levels merged with the device's";
    // The backend sent no such list, so the device's entry stays.
    EXPECT_EQ(KPlayer::listFBLivesFromFriends, std::vector<std::string>{"device-friend"});
    EXPECT_EQ(KPlayer::quests->size(), 2u) << "quests are the device's either way";
    // The record was created 14 days and one hour ago. The extra hour keeps the count of whole
    // days away from the edge between 13 and 14.
    EXPECT_EQ(KPlayer::retensionDay, 14) << "from the creation date to the backend's clock";
    auto stored = StoredOnDisk();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->gold, 300);
    // The winning copy is written with its own stamp, not a fresh one, so both sides are level at
    // the next load.
    EXPECT_EQ(*stored->lastSaveTime, UtcStamp(10, 0, 1));
}

TEST_F(KSaveLoadLoadTest, EqualStampsKeepTheDeviceCopy) {
    // A tie goes to the device. This is the usual case, as a save gives both copies one stamp.
    DeviceHas(DeviceRecord(UtcStamp(10, 0, 0)));
    BackendHas({{"LastSaveTime", UtcStamp(10, 0, 0)}, {"Gold", "300"}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(KPlayer::gold, 120);
}

TEST_F(KSaveLoadLoadTest, AnUnreadableBackendStampDoesNotCountAsTheNewest) {
    DeviceHas(DeviceRecord(UtcStamp(10, 0, 0)));
    // A stamp that does not parse loses to a readable one, so the 300 gold is not taken.
    BackendHas({{"LastSaveTime", "around noon"}, {"Gold", "300"}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(KPlayer::gold, 120);
}

TEST_F(KSaveLoadLoadTest, IgnoreLocalTakesAnOlderBackendCopyOnceAndIsCleared) {
    DeviceHas(DeviceRecord(UtcStamp(10, 0, 1)));
    BackendHas({{"LastSaveTime", UtcStamp(9, 0, 0)}, {"Gold", "300"}});
    // By its stamp the backend copy would lose by more than an hour; the flag overrides the
    // comparison. It must be cleared after use, or later loads would go on discarding newer device
    // data.
    KSaveLoad::ignoreLocal = true;
    ASSERT_TRUE(Load());
    EXPECT_EQ(KPlayer::gold, 300);
    EXPECT_FALSE(KSaveLoad::ignoreLocal);
}

TEST_F(KSaveLoadLoadTest, WhatThePlayerDidWhileTheBackendWasAskedIsNotUndoneByTheLoad) {
    DeviceHas(DeviceRecord(UtcStamp(10, 0, 1)));
    // Both copies say 3 lives, so whichever one the load put back would show up as 3 instead of 2.
    BackendHas({{"LastSaveTime", UtcStamp(10, 0, 0)}, {"Lives", "3"}});
    KSaveLoad* saveLoad = KSaveLoad::Instance();
    // Load() is not used here because it runs to the end, and this test has to act in the middle.
    saveLoad->StartCoroutine(saveLoad->LoadPlayerDataMobile());
    ASSERT_FALSE(Homescreen::userDataLoaded) << "the load waits for the backend";
    // The device record is already in KPlayer at this point, so the life is taken from its 3.
    KPlayer::RemovePlayerLife("LevelStarted1;0");  // a level starts meanwhile
    ASSERT_TRUE(RunUntilReal([] { return Homescreen::userDataLoaded; }));
    // Waits for a second request besides the fetch, then gives the frames in which its reply is
    // handled.
    ASSERT_TRUE(RunUntilReal([this] { return backend.Requests().size() >= 2; }));
    Frames(5);
    EXPECT_EQ(KPlayer::lives, 2);
    auto device = engine::JsonRecord::Parse<Player>(KPlayerPrefs::GetUserData());
    ASSERT_TRUE(device.ok());
    EXPECT_EQ(device.value().lives, 2);
}

TEST_F(KSaveLoadLoadTest, AFailedFetchKeepsTheDeviceCopy) {
    DeviceHas(DeviceRecord(UtcStamp(10, 0, 0)));
    // This stamp is the later one and would win if the reply could be read, so the 120 gold below
    // is owed to the failed fetch and not to the comparison.
    BackendHas({{"LastSaveTime", UtcStamp(11, 0, 0)}, {"Gold", "300"}});
    backend.InjectFault("GetAllUserDataMultiKey", standin::Fault::Garbled);
    ASSERT_TRUE(Load());
    EXPECT_FALSE(KSaveLoad::Instance()->isUserLoadedFromDB);
    EXPECT_EQ(KPlayer::gold, 120);
}

TEST_F(KSaveLoadLoadTest, ADamagedDeviceCopyIsKeptAsideAndTheBackendCopyLoaded) {
    testsupport::DebugSwitch debug(true);
    KPlayerPrefs::SetUserData("{\"gold\": 120, \"lives\": ");
    BackendHas({{"LastSaveTime", UtcStamp(9, 0, 0)}, {"Gold", "300"}, {"Lives", "4"}});
    ASSERT_TRUE(Load());
    // The damaged text is kept unchanged under its own key before the main record is overwritten.
    EXPECT_EQ(KPlayerPrefs::GetUserDataDamaged(), "{\"gold\": 120, \"lives\": ");
    EXPECT_EQ(RequestsTo("GetAllUserDataMultiKey"), 1u) << "not taken for a new installation";
    // With no readable device stamp to compare against, the backend copy is taken despite its
    // early hour.
    EXPECT_EQ(KPlayer::gold, 300);
    EXPECT_EQ(KPlayer::lives, 4);
    EXPECT_FALSE(KPlayer::newGame);
    EXPECT_EQ(StoredOnDisk()->gold, 300);
    EXPECT_GE(log.CountContaining("does not read", engine::LogLevel::Error), 1);
}

TEST_F(KSaveLoadLoadTest, ADamagedDeviceCopyOfflineStartsOverAndStaysKept) {
    state.network->SetOnline(false);
    KPlayerPrefs::SetUserData("not json at all");
    ASSERT_TRUE(Load());
    EXPECT_EQ(KPlayer::gold, 50);
    // The values are a new player's, but the player is not marked as new: damaged text still shows
    // that someone has played on this device.
    EXPECT_FALSE(KPlayer::newGame);
    // This overwrites the main record, so the text set aside is now the sole trace of the damaged
    // one.
    KSaveLoad::SaveData("AfterDamage", std::nullopt);
    EXPECT_EQ(StoredOnDisk()->gold, 50);
    EXPECT_EQ(KPlayerPrefs::GetUserDataDamaged(), "not json at all");

    // Damaged again: the first copy kept is not replaced.
    KPlayerPrefs::SetUserData("broken again");
    KPlayer::ResetForTests();
    // Runs just the device step of a load, which is the step that sets damaged text aside.
    KSaveLoad::Instance()->LoadUserFromDevice();
    EXPECT_EQ(KPlayerPrefs::GetUserDataDamaged(), "not json at all");
}

TEST_F(KSaveLoadLoadTest, LivesScoresAndGoldSurviveARestart) {
    state.network->SetOnline(false);
    ASSERT_TRUE(Load());
    KPlayer::SetPlayerLives(2, "LifeLost");
    // GetLevelScores gives access to the live map, so the assignment changes KPlayer itself.
    KPlayer::GetLevelScores()[1] = LevelStats(4200, 3);
    KPlayer::gold = 75;
    // The network is off, so the store is the one place these values can reach. After the reset
    // below they can come back from there alone.
    KSaveLoad::SaveDataAfterLevel("LevelComplete1;0", false);

    KPlayer::ResetForTests();  // a new run of the game
    Homescreen::userDataLoaded = false;
    ASSERT_TRUE(Load());
    EXPECT_EQ(KPlayer::lives, 2);
    EXPECT_EQ(KPlayer::gold, 75);
    EXPECT_EQ(KPlayer::GetLevelScores().at(1), LevelStats(4200, 3));
}

}  // namespace
