/*
 * Runs the player preferences on their web back end, where values live in one in-memory JSON
 * dictionary that is uploaded whole. Most tests go through the KPlayerPrefs facade and read the
 * uploads from a recording transport; the last builds KPlayerPrefsWeb directly with a clock and
 * executor it controls. A write changes the dictionary at once, but uploads wait until the saved
 * web data has arrived and are then limited by a cooldown. Data that arrives replaces the
 * dictionary, so its order relative to writes matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/api/KDBWebService.h"
#include "engine/DateTime.h"
#include "foundation/TimeConverter.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KPlayerPrefsWeb.h"
#include "player/KSaveLoad.h"
#include "support/DebugSwitch.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"
#include "support/RecordingBackendTransport.h"

namespace {

using nlohmann::ordered_json;

// The facade running its web back end, uploading through the backend client to a recorder.
class KPlayerPrefsWebTest : public testsupport::PlayerPrefsTest {
protected:
    // The back end is chosen before a test body runs, so none of its calls reach the device store.
    KPlayerPrefsWebTest() { KPlayerPrefs::SetUsePrefsOnWebForTests(true); }

    // Setting this field is what opens the way for uploads. Without it, writes change the
    // dictionary but send nothing.
    void MarkWebDataLoaded() { KSaveLoad::Instance()->playerDataFBSave = "null"; }
    void RunFor(double seconds, double frame = 0.01) {
        // The small tolerance absorbs rounding in the summed frames. Ten steps of 0.01 can add up
        // to slightly less than 0.1, which would otherwise run an eleventh frame and blur the
        // timing checks.
        for (double t = 0; t + 1e-9 < seconds; t += frame) app->Step(frame);
    }
    std::vector<ordered_json> Uploads() const {
        std::vector<ordered_json> out;
        for (const auto& r : transport.requests) {
            EXPECT_EQ(r.wwwMethod, "SaveWebData");
            // The dictionary travels as JSON text inside a string field, so it needs a parse of
            // its own. The ordered type keeps the members in the order they were written.
            out.push_back(ordered_json::parse(r.dataToSend.at("dataToSave").get<std::string>()));
        }
        return out;
    }

    testsupport::RecordingBackendTransport transport;
    testsupport::DebugSwitch debug{true};
};

TEST_F(KPlayerPrefsWebTest, WritesKeepTheirKindAndAreNeverPrefixed) {
    KPlayer::SetPlayerFBID("42");  // ignored on the web build, but the keys would not carry it anyway
    KPlayerPrefs::SetString("name", "Ana");
    KPlayerPrefs::SetInt("lives", 3);
    KPlayerPrefs::SetFloat("spent", 1.5f);
    KPlayerPrefs::SetBool("rated", true);
    KPlayerPrefs::SetDate("when", engine::DateTime(2024, 2, 3, 4, 5, 6));
    KPlayerPrefs::SetLastRewindAdTime(638'000'000'000'000'000);
    // The writes above came before this point and sent nothing, so the explicit save produces one
    // request that holds them all.
    MarkWebDataLoaded();
    KPlayerPrefs::SavePrefsOnWeb();
    ASSERT_EQ(transport.requests.size(), 1u);
    // Numbers and flags keep their JSON kinds. The date and the 64-bit value travel as text, the
    // latter so that no digit is lost to a reader that treats numbers as doubles.
    EXPECT_EQ(Uploads()[0], ordered_json::parse(R"({"name":"Ana","lives":3,"spent":1.5,"rated":true,)"
                                                R"("when":"2024-02-03T04:05:06",)"
                                                R"("REWINDADLASTTIME":"638000000000000000"})"));
    EXPECT_FALSE(store().HasKey("0lives")) << "nothing goes to the device store";
}

TEST_F(KPlayerPrefsWebTest, ReadsConvertTheStoredKinds) {
    KPlayerPrefs::SetPrefsForWeb(R"({"i":7,"f":2.5,"b":true,"n":1,"t":"x","d":"3/4/2021 1:02:03 PM"})");
    EXPECT_EQ(KPlayerPrefs::GetInt("i"), 7);
    EXPECT_EQ(KPlayerPrefs::GetInt("f"), 2) << "rounded to even";
    EXPECT_EQ(KPlayerPrefs::GetFloat("i"), 7.0f);
    EXPECT_TRUE(KPlayerPrefs::GetBool("b"));
    EXPECT_TRUE(KPlayerPrefs::GetBool("n"));
    EXPECT_EQ(KPlayerPrefs::GetString("t"), "x");
    EXPECT_EQ(KPlayerPrefs::GetDate("d"), engine::DateTime(2021, 3, 4, 13, 2, 3));
    EXPECT_EQ(KPlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_FALSE(KPlayerPrefs::GetBool("missing"));
    EXPECT_EQ(KPlayerPrefs::GetDate("missing"), engine::DateTime::MinValue);
    EXPECT_EQ(KPlayerPrefs::GetTutorialShown("TutorialMine"), 0);
}

TEST_F(KPlayerPrefsWebTest, AValueOfAnotherKindReadsAsTheDefault) {
    // The last two numbers lie just outside what an int32 can hold: the largest unsigned 64-bit
    // value, and one below the 32-bit minimum. They must give the caller's default instead of
    // wrapping, and the five reads log five errors.
    KPlayerPrefs::SetPrefsForWeb(R"({"t":5,"i":"five","d":12,"big":18446744073709551615,"low":-2147483649})");
    EXPECT_EQ(KPlayerPrefs::GetString("t", "dflt"), "dflt");
    EXPECT_EQ(KPlayerPrefs::GetInt("i", 1), 1);
    EXPECT_EQ(KPlayerPrefs::GetDate("d"), engine::DateTime::MinValue);
    EXPECT_EQ(KPlayerPrefs::GetInt("big", 1), 1);
    EXPECT_EQ(KPlayerPrefs::GetInt("low", 1), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
}

TEST_F(KPlayerPrefsWebTest, FirstTimeFlagWorksOnTheDictionary) {
    EXPECT_TRUE(KPlayerPrefs::GetFirstSceneEntered());
    EXPECT_FALSE(KPlayerPrefs::GetFirstSceneEntered());
}

// Two seconds is longer than the cooldown, so it is the missing data that holds the upload back.
// Sending "early" now could overwrite the player's saved values with a nearly empty dictionary.
TEST_F(KPlayerPrefsWebTest, NoUploadBeforeTheSavedWebDataHasArrived) {
    KPlayerPrefs::SetInt("early", 1);
    RunFor(2.0);
    EXPECT_TRUE(transport.requests.empty());
    KPlayerPrefs::SetPrefsForWeb(R"({"saved":2})");
    EXPECT_EQ(KPlayerPrefs::GetInt("early", -1), -1) << "the arriving data replaces earlier writes";
    EXPECT_EQ(KPlayerPrefs::GetInt("saved"), 2);
}

TEST_F(KPlayerPrefsWebTest, UnreadableWebDataGivesAnEmptyDictionary) {
    // The last two texts are valid JSON but not objects. The dictionary is filled before each
    // attempt, so a failed load that kept the old contents would still show "a" as 1.
    for (const char* text : {"", "not json", "[1,2]", "null"}) {
        KPlayerPrefs::SetPrefsForWeb(R"({"a":1})");
        KPlayerPrefs::SetPrefsForWeb(text);
        EXPECT_EQ(KPlayerPrefs::GetInt("a", -1), -1) << text;
    }
}

TEST_F(KPlayerPrefsWebTest, WritesDuringTheCooldownGoOutTogetherOnce) {
    MarkWebDataLoaded();
    KPlayerPrefs::SetInt("a", 1);
    ASSERT_EQ(transport.requests.size(), 1u) << "the first write uploads at once";

    RunFor(0.1);
    KPlayerPrefs::SetInt("b", 2);
    RunFor(0.1);
    KPlayerPrefs::SetInt("c", 3);
    RunFor(0.1);
    KPlayerPrefs::SetInt("d", 4);
    // The writes came at 0.1, 0.2 and 0.3 seconds, and this brings the time to 0.9, just short of
    // the one-second cooldown. The next 0.2 seconds cross it.
    RunFor(0.6);
    EXPECT_EQ(transport.requests.size(), 1u) << "still cooling down";

    RunFor(0.2);
    ASSERT_EQ(transport.requests.size(), 2u) << "one upload at the end of the cooldown";
    EXPECT_EQ(Uploads()[1], ordered_json::parse(R"({"a":1,"b":2,"c":3,"d":4})"));

    // This wait outlasts the cooldown begun by the second upload, so the write of "e" finds the
    // back end idle and goes out immediately.
    RunFor(2.0);
    EXPECT_EQ(transport.requests.size(), 2u) << "nothing more without a write";
    KPlayerPrefs::SetInt("e", 5);
    EXPECT_EQ(transport.requests.size(), 3u) << "idle again: at once";
}

TEST_F(KPlayerPrefsWebTest, DeleteAllLeavesTheDictionaryAndDeleteKeyDoesNotUpload) {
    KPlayerPrefs::SetPrefsForWeb(R"({"a":1,"b":2})");
    // The way for uploads is opened first, so the empty request list at the end shows that
    // deleting does not send anything, not that sending was still blocked.
    MarkWebDataLoaded();
    KPlayerPrefs::DeleteAll();
    EXPECT_EQ(KPlayerPrefs::GetInt("a"), 1);
    KPlayerPrefs::DeleteKey("a");
    EXPECT_EQ(KPlayerPrefs::GetInt("a", -1), -1);
    EXPECT_TRUE(transport.requests.empty());
}

// The stored "old" must be ignored: on the web the getter answers with the current player's id,
// unlike the device build, which reads it from the store.
TEST_F(KPlayerPrefsWebTest, TheSocialIdOfTheWebBuildIsTheCurrentOne) {
    KPlayerPrefs::SetPrefsForWeb(R"({"fbid":"old"})");
    EXPECT_EQ(KPlayerPrefs::GetUserFBID(), KPlayer::GetPlayerFBID());
}

// ---- The web back end on its own clock ----

class ManualDelayedExecutor : public Util::IDelayedExecutor {
public:
    // The action is kept and not run, so a test can inspect the requested delay and fire the
    // upload by hand.
    Util::CoroutineX Invoke(std::function<void()> action, float delaySeconds) override {
        scheduled.push_back({std::move(action), delaySeconds});
        return Util::CoroutineX();
    }
    struct Entry {
        std::function<void()> action;
        float delay;
    };
    std::vector<Entry> scheduled;
};

TEST(KPlayerPrefsWebBackEnd, SchedulesTheDeferredUploadAtTheEndOfTheCooldown) {
    auto clock = std::make_shared<testsupport::ManualTimeProvider>();
    auto executor = std::make_shared<ManualDelayedExecutor>();
    std::vector<std::string> uploads;
    // The sink collects the uploaded text, and the second callback always allows uploading, which
    // leaves the cooldown as the one thing that can defer a write.
    KPlayerPrefsWeb web([&](const std::string& json) { uploads.push_back(json); }, [] { return true; }, clock,
                        executor);
    web.SavePrefOnWeb("a", 1);
    ASSERT_EQ(uploads.size(), 1u);
    clock->Advance(0.25);
    web.SavePrefOnWeb("b", "x");
    ASSERT_EQ(executor->scheduled.size(), 1u);
    // The wait is what remains of the cooldown: 1 second less the 0.25 already passed, not a full
    // second counted from the second write.
    EXPECT_NEAR(executor->scheduled[0].delay, 0.75f, 1e-4);
    // The clock still stands at 0.25 here, so the deferred action uploads without checking the
    // cooldown again.
    executor->scheduled[0].action();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1], R"({"a":1,"b":"x"})");
}

}  // namespace
