// The error reporter of the event pipeline: every error the game logs becomes one EvError.
#include "analytics/SnowPlowLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/Engine.h"
#include "support/AnalyticsFixture.h"

namespace {

class SnowPlowLoggerTest : public testsupport::AnalyticsTest {};

TEST_F(SnowPlowLoggerTest, ErrorsFromAnyThreadAreReportedOnceAndWarningsAreNot) {
    auto* logger = engine::GameObject::Create("SnowPlowLogger")->AddComponent<SnowPlowLogger>();
    engine::Log::Warning("only a warning");
    engine::Log::Error("the level file broke");
    std::thread([] { engine::Log::Error("a worker failed"); }).join();
    Frames(2);
    EXPECT_EQ(logger->reported, 2);
    const auto sent = SentRecords("error");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].data.dump().find("the level file broke"), std::string::npos) << sent[0].data.dump();

    engine::GameObject::Destroy(&logger->gameObject());
    Frames(1);
    engine::Log::Error("after the logger went");
    Frames(2);
    EXPECT_EQ(SentRecords("error").size(), 2u) << "a gone logger reports nothing";
}

}  // namespace
