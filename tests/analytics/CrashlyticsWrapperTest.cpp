#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "analytics/CrashlyticsWrapper.h"
#include "engine/Log.h"
#include "support/DebugSwitch.h"
#include "support/EngineFixture.h"

namespace {

class CrashlyticsWrapperTest : public testsupport::EngineTest {};

TEST_F(CrashlyticsWrapperTest, ReportsReachTheCrashReporterWithTheirKindAndText) {
    CrashlyticsWrapper::LogException(std::invalid_argument("bad level id"));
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
    engine::Log::CloseFile();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[error] Crash report: non-fatal exception std::runtime_error: save failed"),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("[warning] Crash report: before the save"), std::string::npos);
}

}  // namespace
