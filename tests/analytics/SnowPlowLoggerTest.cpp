// The console-error reporter (errors and exceptions of the engine log become "error" records,
// repeats held back) and the local analytics log of debug builds.
#include "analytics/SnowPlowLogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "analytics/EvFunnel.h"
#include "analytics/EvSocialNetworkConnect.h"
#include "analytics/EvSocialNetworkLogin.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "analytics/misc/SnowPlowLogger.h"
#include "engine/Engine.h"
#include "foundation/PlatformInfo.h"
#include "shell/KDebug.h"
#include "support/AnalyticsFixture.h"

namespace {

class SnowPlowLoggerTest : public testsupport::AnalyticsTest {
protected:
    // Puts the component on a game object of its own and lets one frame pass, so the logger has
    // lived through a frame before a test writes to the log. The engine owns the component; the
    // returned pointer must not be used once its game object is destroyed.
    SnowPlowLogger* MakeLogger() {
        auto* logger = engine::GameObject::Create("SnowPlowLogger")->AddComponent<SnowPlowLogger>();
        Frames(1);
        return logger;
    }
};

TEST_F(SnowPlowLoggerTest, ErrorsAndExceptionsBecomeErrorRecordsAndNothingElseDoes) {
    auto* logger = MakeLogger();
    engine::Log::Info("a plain line");
    engine::Log::Warning("only a warning");
    engine::Log::Error("the level file broke");
    engine::Log::Exception("Update threw: bad index", "Mover::Update on 'Level/Mover': std::out_of_range");
    // The worker is joined before any frame runs, so its error is logged after the two from the
    // test's own thread and has to arrive as the third record. It also covers a log line that does
    // not come from the main thread.
    std::thread([] { engine::Log::Error("a worker failed"); }).join();
    Frames(2);
    // Five lines went in and three count: the error, the exception and the worker's error.
    EXPECT_EQ(logger->reported, 3);
    const auto sent = SentRecords("error");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].data.at("error"), "Error");
    EXPECT_EQ(sent[0].data.at("origin"), "the level file broke");
    // A logged error's trace is its place in the source.
    EXPECT_NE(sent[0].data.at("stack_dump").get<std::string>().find("SnowPlowLoggerTest.cpp:"), std::string::npos);
    EXPECT_EQ(sent[1].data.at("error"), "Exception");
    // An exception brings its own trace as the second argument, and that text arrives unchanged.
    EXPECT_EQ(sent[1].data.at("stack_dump"), "Mover::Update on 'Level/Mover': std::out_of_range");
    EXPECT_EQ(sent[2].data.at("origin"), "a worker failed");

    // The frame after Destroy lets the removal take effect before the next error is logged. From
    // here on the logger pointer is stale, so the check counts the sent records instead of reading
    // `reported`.
    engine::GameObject::Destroy(&logger->gameObject());
    Frames(1);
    engine::Log::Error("after the logger went");
    Frames(2);
    EXPECT_EQ(SentRecords("error").size(), 3u) << "a gone logger reports nothing";
}

// Throws on every update, which makes the engine itself write the exception line instead of the
// test.
struct Thrower : engine::Component {
    void Update() override { throw std::out_of_range("index 7"); }
};

TEST_F(SnowPlowLoggerTest, AnExceptionOfAComponentNamesTheComponentCallbackAndType) {
    MakeLogger();
    engine::GameObject::Create("Broken")->AddComponent<Thrower>();
    // Several updates can throw the same exception here, yet one record is expected, because
    // repeats of a trace are held back.
    Frames(3);
    const auto sent = SentRecords("error");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data.at("error"), "Exception");
    const std::string trace = sent[0].data.at("stack_dump");
    EXPECT_NE(trace.find("Thrower::Update"), std::string::npos) << trace;
    EXPECT_NE(trace.find("std::out_of_range"), std::string::npos) << trace;
}

TEST_F(SnowPlowLoggerTest, TracesSharingTheirFirst150CharactersCountAsOne) {
    auto* logger = MakeLogger();
    // The first two traces differ only after character 150, so they count as one. The third is 149
    // times 'x' and then 'y': it differs at character 150 itself, the last one compared, and
    // counts as new. That makes two reports from three exceptions.
    const std::string common(150, 'x');
    engine::Log::Exception("first", common + " then one place");
    engine::Log::Exception("second", common + " then another");
    engine::Log::Exception("third", common.substr(1) + "y");
    Frames(2);
    EXPECT_EQ(logger->reported, 2);
}

TEST_F(SnowPlowLoggerTest, AnExceptionEveryFrameIsSentOnceAndAgainAfterAPause) {
    auto* logger = MakeLogger();
    // Logs the same exception once a frame, taking sixty frames for a second: throwFor(10) makes
    // 600 of them and throwFor(1) makes 60.
    auto throwFor = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            engine::Log::Exception("NullReference", "Spawner::Update on 'Level': std::runtime_error");
            Frames(1);
        }
    };
    throwFor(10);
    EXPECT_EQ(logger->reported, 1);
    // 300 frames, five seconds, without the exception. After that quiet stretch the same trace is
    // reported once more, so 660 exceptions end as two records.
    Frames(5 * 60);
    throwFor(1);
    EXPECT_EQ(logger->reported, 2);
    EXPECT_EQ(SentRecords("error").size(), 2u);
}

// The debug switch and the editor flag are static and outlive a test, so the destructor puts them
// back even when an ASSERT leaves the test early. The switch returns to its saved value, the
// editor flag to false.
class AnalyticsLogTest : public testsupport::AnalyticsTest {
protected:
    AnalyticsLogTest() : savedDebug(KDebug::isKumbaDebugActive) {}
    ~AnalyticsLogTest() override {
        KDebug::isKumbaDebugActive = savedDebug;
        PlatformInfo::SetEditorForTests(false);
    }
    std::filesystem::path File() const { return data.path() / "LogAnalytics.txt"; }
    std::string Read() {
        // Entries may still be waiting to be written, so they are flushed before the file is read.
        // When no logger exists there is nothing to flush, and a file that cannot be opened reads
        // as an empty string.
        if (auto* file = Misc::SnowPlowLogger::Instance()) file->Flush();
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool savedDebug;
};

TEST_F(AnalyticsLogTest, EveryForwardedRecordIsAppendedInItsFormWithTheEmailMasked) {
    KDebug::isKumbaDebugActive = true;
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    pipeline->LogEvent(FHAnalytics::EvFunnel("Enter Level 1", "step", "FTUE"));
    pipeline->LogEvent(::EvSocialNetworkConnect("77", "jane.doe@example.com", "Jane", "Doe"));
    pipeline->LogEvent(FHAnalytics::EvSocialNetworkLogin("77", "jane.doe@example.com", "Jane", "Doe"));
    const std::string text = Read();

    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with". It also guarantees that there is text before the first rule, which the `first - 2`
    // below relies on.
    ASSERT_EQ(text.rfind("NEW SESSION STARTED: ", 0), 0u) << text;
    const std::string rule(61, '-');
    const size_t first = text.find(rule);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.substr(first - 2, 2), "\n\n") << "the header ends with two line ends";
    // 2026-1-5 3:4:9 AM: no leading zeros, a 24-hour hour and the half of the day.
    const engine::DateTime now = clock().Now();
    // The expected stamp is taken after the records were logged, so it matches only while the
    // clock has not moved on in between.
    const std::string stamp = now.Format("yyyy-M-d H:m:s tt");
    // The first argument of EvFunnel lands under "step", the second, here the word "step", under
    // "type" and the third under "funnel". Spacing and key order are part of the form compared.
    const std::string entry = rule + "\nLogTimeStamp: " + stamp +
                              "\nLogName: funnel\nLogVersion: 1-0-0\nLogPriority: 100\n\n{\n  \"step\": \"Enter Level 1\",\n"
                              "  \"type\": \"step\",\n  \"funnel\": \"FTUE\"\n}\n";
    EXPECT_EQ(text.substr(first, entry.size()), entry);
    EXPECT_EQ(text.find("jane.doe@example.com"), std::string::npos) << "no e-mail in the file";
    // The mask keeps the first letter and the domain and puts three asterisks in place of the
    // rest.
    EXPECT_NE(text.find("\"email\": \"j***@example.com\""), std::string::npos);
    EXPECT_LT(text.find("LogName: snconnect"), text.find("LogName: snlogin"));
    // The trackers get the address as it is (their own log lines withhold it).
    EXPECT_EQ(SentRecords("snconnect").size(), 1u);
    // The event itself still holds the full address; the masking belongs to the way into the file.
    EXPECT_EQ(::EvSocialNetworkConnect("77", "jane.doe@example.com", "Jane", "Doe").Parameters().at("email"),
              "jane.doe@example.com");
    EXPECT_EQ(log.CountContaining("jane.doe@example.com"), 0);
}

TEST_F(AnalyticsLogTest, ManyEntriesLandInTheOrderLogged) {
    KDebug::isKumbaDebugActive = true;
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    for (int i = 0; i < 40; ++i) pipeline->LogEvent(FHAnalytics::EvFunnel("step " + std::to_string(i), "s", "f"));
    const std::string text = Read();
    // Each search begins where the last entry was found, so an entry written out of order is not
    // found. The closing quote keeps "step 1" from matching "step 10".
    size_t at = 0;
    for (int i = 0; i < 40; ++i) {
        const size_t next = text.find("\"step " + std::to_string(i) + "\"", at);
        ASSERT_NE(next, std::string::npos) << i;
        at = next;
    }
}

TEST_F(AnalyticsLogTest, NoFileWithoutTheDebugSwitchOrInTheEditor) {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    // Each half blocks the file for a different reason: first the switch is off, then it is on but
    // the game counts as running in the editor.
    KDebug::isKumbaDebugActive = false;
    pipeline->LogEvent(FHAnalytics::EvFunnel("a", "s", "f"));
    KDebug::isKumbaDebugActive = true;
    PlatformInfo::SetEditorForTests(true);
    pipeline->LogEvent(FHAnalytics::EvFunnel("b", "s", "f"));
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(SentRecords("funnel").size(), 2u) << "the trackers still get them";
}

TEST_F(AnalyticsLogTest, AFailedAppendDoesNotStopTheLaterOnes) {
    KDebug::isKumbaDebugActive = true;
    // A folder where the file should be: the header and the first entry cannot be written.
    std::filesystem::create_directories(File());
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    pipeline->LogEvent(FHAnalytics::EvFunnel("lost", "s", "f"));
    // The failing write has to happen while the folder is still in the way. Without this flush the
    // entry could be written after the folder is gone, and "lost" would turn up in the file.
    Misc::SnowPlowLogger::Instance()->Flush();
    std::filesystem::remove(File());
    pipeline->LogEvent(FHAnalytics::EvFunnel("kept", "s", "f"));
    const std::string text = Read();
    EXPECT_EQ(text.find("lost"), std::string::npos);
    EXPECT_NE(text.find("\"kept\""), std::string::npos);
    EXPECT_EQ(log.CountContaining("Analytics log: could not append", engine::LogLevel::Warning), 1);
    Misc::SnowPlowLogger::Instance()->ShareFile();  // nothing to share with on the desktop
}

}  // namespace
