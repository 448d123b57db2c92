// The debug log file of test phones and the panel's error marker.
#include "devtools/Logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "devtools/ExceptionShower.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ExceptionHappenedMessage.h"
#include "foundation/messages/SeeLogsPopupOpenedMessage.h"
#include "platform/ShareSheet.h"
#include "support/DebugSwitch.h"
#include "support/EngineFixture.h"
#include "support/ScopedPlatform.h"

namespace {

using CustomEventSystem::Notifier;
using Platform = PlatformInfo::Platform;

// Runs the logger in ScenePlay, counts the announced errors and records what would be shared.
// Tests choose the platform and debug switch themselves, which is why no Logger is created here.
class DebugLogFileTest : public testsupport::EngineTest {
protected:
    DebugLogFileTest() {
        Logger::ResetForTests();
        for (const char* scene : {"SceneLoadGame", "ScenePlay"}) app->world().RegisterScene(scene, [](engine::Scene&) {});
        Load("ScenePlay");
        announced = Notifier::Instance().Subscribe<ExceptionHappenedMessage>([this](const auto&) { ++announcements; });
        auto sheet = std::make_unique<platform::RecordingShareSheet>();
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards. It
        // may be used until the destructor replaces the installed sheet.
        shared = sheet.get();
        platform::InstallShareSheet(std::move(sheet));
    }
    ~DebugLogFileTest() override {
        platform::InstallShareSheet(nullptr);
        Logger::ResetForTests();
    }
    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(1);
    }
    // Reads the file anew on each call, in binary so that line ends appear as written. A missing
    // file gives an empty string, just like an empty one, hence the separate FileExists. Tests
    // read right after logging, so an entry must reach the disk without waiting for a frame.
    std::string File() const {
        std::ifstream in(data.path() / "LogDebugging.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool FileExists() const { return std::filesystem::exists(data.path() / "LogDebugging.txt"); }

    int announcements = 0;
    CustomEventSystem::Subscription announced;
    platform::RecordingShareSheet* shared = nullptr;
};

TEST_F(DebugLogFileTest, WhereItDoesNotApplyTheLoggerRemovesItselfAndWritesNothing) {
    const struct {
        const char* name;
        Platform platform;
        // Each row fails on one condition only: desktop and web have the switch on, and the phone
        // has it off. Both conditions are therefore needed for the logger to stay.
        bool debug;
    } cases[] = {{"desktop", Platform::Desktop, true}, {"web", Platform::Web, true}, {"switch off", Platform::Android, false}};
    for (const auto& c : cases) {
        // Platform and switch are set before the logger is created and put back at the end of each
        // pass, so one row can't influence the next.
        testsupport::ScopedPlatform platform(c.platform);
        testsupport::DebugSwitch debug(c.debug);
        Logger* logger = Logger::Create();
        // A handle, since the object itself is freed once it is destroyed.
        engine::Handle<engine::GameObject> object = logger->gameObject().handle();
        Frames(1);
        // The object may count as gone in three ways: the handle is empty, the object is marked as
        // destroyed, or no object of that name is found any more.
        EXPECT_TRUE(!object.get() || object.get()->IsDestroyed() || !engine::GameObject::Find(Logger::kObjectName)) << c.name;
        engine::Log::Error("broken");
        Frames(1);
        EXPECT_FALSE(FileExists()) << c.name;
        EXPECT_EQ(announcements, 0) << c.name;
        Logger::ShareFile();
        EXPECT_TRUE(shared->shared.empty()) << c.name << ": nothing to share before the file is open";
    }
}

TEST_F(DebugLogFileTest, OnAPhoneErrorsGoToTheFileAndAreAnnouncedOutsideTheLoadingScene) {
    testsupport::ScopedPlatform android(Platform::Android);
    testsupport::DebugSwitch debug(true);
    Logger::Create();
    Frames(1);
    // gmock's matcher, not std::regex: gcc 12's optimiser warns inside <regex> under the sanitizers.
    ASSERT_THAT(File(), testing::MatchesRegex("NEW SESSION STARTED: [^\n]+\n\n"));

    // The header is kept as a prefix: warnings and infos must leave the file equal to it, and the
    // first error must only add text behind it.
    const std::string afterHeader = File();
    engine::Log::Warning("careful");
    engine::Log::Info("fine");
    EXPECT_EQ(File(), afterHeader);
    EXPECT_EQ(announcements, 0);

    engine::Log::Error("the first error");
    const std::string oneEntry = File();
    // This must hold before the next check, because substr throws when its start lies beyond the
    // end of the text.
    ASSERT_EQ(oneEntry.substr(0, afterHeader.size()), afterHeader);
    // An entry is an empty line, some text with three spaces and the message, a line naming the
    // source file and line of the call, then two empty lines. MatchesRegex has to match the whole
    // remainder, so a second entry would fail here.
    EXPECT_THAT(oneEntry.substr(afterHeader.size()),
                testing::MatchesRegex("\n[^\n]+   the first error\n[^\n]*DebugLogFileTest\\.cpp:[0-9]+[^\n]*\n\n\n"));
    EXPECT_EQ(announcements, 1);

    Load("SceneLoadGame");
    // For an exception the text passed as second argument takes the place of the source line. The
    // entry is still written in the loading scene; only the announcement is left out, so the count
    // stays at one.
    engine::Log::Exception("while loading", "KSceneLoadGame.cpp: std::runtime_error");
    EXPECT_NE(File().find("   while loading\nKSceneLoadGame.cpp: std::runtime_error\n\n\n"), std::string::npos);
    EXPECT_EQ(announcements, 1) << "not announced in the loading scene";

    Logger::ShareFile();
    EXPECT_EQ(shared->shared, std::vector<std::string>{(data.path() / "LogDebugging.txt").string()});
}

TEST_F(DebugLogFileTest, ANewRunAddsItsHeaderToTheFileOfTheRunsBefore) {
    testsupport::ScopedPlatform ios(Platform::IOS);
    testsupport::DebugSwitch debug(true);
    Logger* first = Logger::Create();
    Frames(1);
    engine::Log::Error("one");
    // Destroying the object and then resetting the static state imitates the end of a process. The
    // file stays on disk, so the second logger finds it there.
    engine::GameObject::Destroy(&first->gameObject());
    Frames(1);
    Logger::ResetForTests();
    Logger::Create();
    Frames(1);
    const std::string text = File();
    const size_t firstHeader = text.find("NEW SESSION STARTED: ");
    const size_t entry = text.find("   one\n");
    // rfind gives the last header. If the second run had written none, it would find the first one
    // at 0, and the check that it lies behind the entry would fail.
    const size_t secondHeader = text.rfind("NEW SESSION STARTED: ");
    EXPECT_EQ(firstHeader, 0u);
    ASSERT_NE(entry, std::string::npos);
    EXPECT_GT(secondHeader, entry) << text;
}

// Tests the marker alone: errors are sent as messages straight through the Notifier, so no Logger
// or log file is involved.
class ExceptionShowerTest : public testsupport::EngineTest {
protected:
    ExceptionShowerTest() {
        root = engine::GameObject::Create("Root");
        shower = ExceptionShower::Create(*root);
        Frames(1);
    }
    engine::Color Shown() const { return shower->imageToChangeColor.get()->color(); }
    // Compares without tolerance, so the image must carry exactly the colour held in the shower's
    // field.
    static bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
    void Error() { Notifier::Instance().Notify(ExceptionHappenedMessage{}); }

    engine::GameObject* root = nullptr;
    ExceptionShower* shower = nullptr;
};

TEST_F(ExceptionShowerTest, TheMarkerWarnsUntilTheLogsAreSeenOrItIsPressed) {
    EXPECT_TRUE(Same(Shown(), shower->defaultColor));
    Error();
    // Two errors are followed by a single "seen" message, which is enough to clear the marker. It
    // remembers that something happened, not how often.
    Error();
    EXPECT_TRUE(Same(Shown(), shower->exceptionColor));
    Notifier::Instance().Notify(SeeLogsPopupOpenedMessage{});
    EXPECT_TRUE(Same(Shown(), shower->defaultColor));
    Error();
    EXPECT_TRUE(Same(Shown(), shower->exceptionColor)) << "a third error colours it again";
    shower->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(Same(Shown(), shower->defaultColor));

    Error();
    // Hiding the marker forgets the pending error, so it comes back in its default colour. A
    // "seen" message that arrives with nothing pending changes nothing.
    shower->gameObject().SetActive(false);
    EXPECT_FALSE(shower->_exceptionHappened);
    shower->gameObject().SetActive(true);
    EXPECT_TRUE(Same(Shown(), shower->defaultColor));
    Notifier::Instance().Notify(SeeLogsPopupOpenedMessage{});
    EXPECT_TRUE(Same(Shown(), shower->defaultColor));
}

}  // namespace
