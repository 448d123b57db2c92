/*
 * Follows reports from the wrapper to the crash reporter and checks which user they carry. The
 * first tests read the reports back from the engine's log or its file. The later ones install a
 * recording reporter and run the wrapper's Initialize against the test backend, which supplies the
 * player's id or fails to. The reporter is shared by the whole process, so the fixtures install a
 * fresh one before each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "analytics/CrashlyticsWrapper.h"
#include "engine/Log.h"
#include "foundation/DeviceInfo.h"
#include "platform/CrashReporter.h"
#include "player/KPlayerPrefs.h"
#include "player/UserUniqueId.h"
#include "support/BackendFixture.h"
#include "support/DebugSwitch.h"
#include "support/EngineFixture.h"

namespace {

class CrashlyticsWrapperTest : public testsupport::EngineTest {
protected:
    CrashlyticsWrapperTest() { platform::InstallCrashReporter(nullptr); }  // a fresh reporter, no user yet
};

// Four calls lead to three entries, because an empty exception pointer is dropped. Exceptions are
// logged as errors and plain messages as warnings.
TEST_F(CrashlyticsWrapperTest, ReportsReachTheCrashReporterWithTheirKindAndText) {
    CrashlyticsWrapper::LogException(std::invalid_argument("bad level id"));
    // An int is not derived from std::exception, so there is no text to read and the report says
    // that the type is unknown.
    CrashlyticsWrapper::LogException(std::make_exception_ptr(7));
    CrashlyticsWrapper::LogException(std::exception_ptr());  // nothing to report
    CrashlyticsWrapper::Log("opened the shop");
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
    EXPECT_EQ(entries[0].message, std::string(CrashlyticsWrapper::kReporterPrefix) +
                                      "non-fatal exception std::invalid_argument: bad level id");
    EXPECT_EQ(entries[1].level, engine::LogLevel::Error);
    EXPECT_NE(entries[1].message.find("unknown type"), std::string::npos);
    EXPECT_EQ(entries[2].level, engine::LogLevel::Warning);
    EXPECT_EQ(entries[2].message, std::string(CrashlyticsWrapper::kReporterPrefix) + "opened the shop");
}

// Both calls must still be seen under the console prefix, and the exception keeps its error level
// there.
TEST_F(CrashlyticsWrapperTest, WithTheDebugSwitchNothingReachesTheCrashReporter) {
    testsupport::DebugSwitch on(true);
    CrashlyticsWrapper::LogException(std::runtime_error("boom"));
    CrashlyticsWrapper::Log("breadcrumb");
    EXPECT_EQ(log.CountContaining(CrashlyticsWrapper::kReporterPrefix), 0);
    EXPECT_EQ(log.CountContaining(CrashlyticsWrapper::kConsolePrefix), 2);
    EXPECT_EQ(log.CountContaining("boom", engine::LogLevel::Error), 1);
}

TEST_F(CrashlyticsWrapperTest, ReportsLandInTheGamesLogFile) {
    std::string path = data.str() + "/logs/marble.log";
    ASSERT_TRUE(engine::Log::OpenFile(path));
    CrashlyticsWrapper::LogException(std::runtime_error("save failed"));
    CrashlyticsWrapper::Log("before the save");
    // Closed before it is read, so that no line is still waiting in a buffer.
    engine::Log::CloseFile();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The text is spelled out here instead of using the prefix constant, so a change to the form
    // of the file's lines shows up.
    EXPECT_NE(text.str().find("[error] Crash report: non-fatal exception std::runtime_error: save failed"),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("[warning] Crash report: before the save"), std::string::npos);
}

// The reporter names the player: the device until the backend's id arrives.
class CrashReporterUserTest : public testsupport::BackendTest {
protected:
    // The device id is fixed so that the tests can tell it from an id that the backend hands out.
    CrashReporterUserTest() {
        DeviceInfo::SetDeviceIDForTests("device-7");
        auto recording = std::make_unique<platform::RecordingCrashReporter>();
        // The plain pointer is taken before ownership moves to the platform layer. It is valid
        // only until another reporter is installed.
        reporter = recording.get();
        platform::InstallCrashReporter(std::move(recording));
    }
    ~CrashReporterUserTest() override {
        platform::InstallCrashReporter(nullptr);
        DeviceInfo::SetDeviceIDForTests(std::nullopt);
    }
    // Initialize, then frames until the fetch it started has ended.
    void InitializeAndSettle() {
        CrashlyticsWrapper::Initialize();
        // Waits in real time, since the fetch goes over a connection, and gives up after three
        // seconds.
        RunUntilReal([] { return !UserUniqueId::Value().empty(); }, std::chrono::seconds(3));
        // The id may be stored before the wrapper has passed it on; a few more frames let that
        // finish.
        Frames(5);
    }

    platform::RecordingCrashReporter* reporter = nullptr;
};

// Initialize names the device at once and replaces it when the fetch ends, which makes exactly two
// user ids in this order. The report made before Initialize keeps its empty user, as a report
// carries the user known when it was made.
TEST_F(CrashReporterUserTest, ReportsBeforeInitializeNameNobodyThenTheDeviceThenTheFetchedId) {
    CrashlyticsWrapper::Log("early");
    InitializeAndSettle();
    CrashlyticsWrapper::LogException(std::runtime_error("late"));
    ASSERT_EQ(reporter->userIds.size(), 2u);
    EXPECT_EQ(reporter->userIds[0], "device-7");
    EXPECT_EQ(reporter->userIds[1], UserUniqueId::Value());
    EXPECT_NE(reporter->userIds[1], "device-7");
    ASSERT_EQ(reporter->reports.size(), 2u);
    EXPECT_EQ(reporter->reports[0].userId, "");
    // Tells a plain message from an exception, which the next line expects for the second report.
    EXPECT_FALSE(reporter->reports[0].exception);
    EXPECT_TRUE(reporter->reports[1].exception);
    EXPECT_EQ(reporter->reports[1].userId, UserUniqueId::Value());
}

// No frames are run after Initialize, so the stored id has to be set within the call itself.
TEST_F(CrashReporterUserTest, AStoredIdIsUsedAtOnce) {
    KPlayerPrefs::SetString(KPlayerPrefs::PLAYER_UID, "uid-stored", true);
    CrashlyticsWrapper::Initialize();
    EXPECT_EQ(reporter->userId(), "uid-stored");
}

TEST_F(CrashReporterUserTest, AFetchThatFailsLeavesTheDevice) {
    // Brings the request's time limit down, so that the timeout case ends soon.
    ShortenTimeLimits();
    // The held answer has to outlast the shortened limit for the request to time out.
    backend.SetHoldTime(std::chrono::seconds(3));
    for (standin::Fault fault : {standin::Fault::HttpError, standin::Fault::Garbled, standin::Fault::Timeout}) {
        reporter->userIds.clear();
        backend.InjectFault("GetUserGuidMultiKey", fault);
        // Taken before Initialize, so the end of the request it starts is sure to be noticed.
        const int ended = requestsEnded;
        CrashlyticsWrapper::Initialize();
        if (fault == standin::Fault::Timeout) RunUntilReal([&] { return requestsEnded > ended; });
        // The condition is never true, so this always runs the full 300 milliseconds. An id that
        // arrived by mistake gets time to show before the check that only the device was named.
        RunUntilReal([] { return false; }, std::chrono::milliseconds(300));
        EXPECT_EQ(reporter->userIds, std::vector<std::string>{"device-7"}) << standin::FaultName(fault);
        EXPECT_EQ(reporter->userId(), "device-7");
    }
}

TEST_F(CrashReporterUserTest, TheDesktopReporterNamesTheUserInEachLine) {
    // Replaces the recording reporter, so the reporter field must not be used from here on.
    platform::InstallCrashReporter(nullptr);
    platform::CrashReporter().SetUserId("uid-9");
    CrashlyticsWrapper::Log("opened the shop");
    EXPECT_EQ(log.CountContaining("Crash report: opened the shop (user uid-9)", engine::LogLevel::Warning), 1);
    testsupport::DebugSwitch on(true);
    CrashlyticsWrapper::Log("quiet");
    // The count stays at 1 from the first message, so the second one did not reach the reporter.
    EXPECT_EQ(log.CountContaining("(user uid-9)"), 1) << "the console copy is not a report";
}

}  // namespace
