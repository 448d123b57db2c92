#include "foundation/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/EngineFixture.h"

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    UrlOpenerTest() {
        engine::Log::SetConsoleEnabled(false);
        UrlOpener::SetSystemOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener is held statically and its lambda captures this, so it must be removed before the
    // fixture is gone.
    ~UrlOpenerTest() override { UrlOpener::SetSystemOpener(nullptr); }

    engine::LogCapture log;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(UrlOpenerTest, OnlyAllowedSchemesReachTheSystem) {
    struct Case {
        std::string url;
        bool allowed;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"HTTPS://example.com", true},
        {"http://example.com/a?b=c&d=$(e)", true},
        {"market://details?id=com.example", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"-https://example.com", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"https:/example.com", false},
        {"https:///etc/passwd", false},
        {"https://", false},
        {"market:", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nx", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        EXPECT_EQ(UrlOpener::OpenUrl(c.url), c.allowed);
        EXPECT_EQ(opened, c.allowed ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    }
    // The log is not cleared between rows, so these counts cover the whole table. "passwd" occurs
    // in two refused addresses and must appear in no message.
    EXPECT_EQ(log.CountContaining("refused an address with the scheme 'file'"), 1);
    EXPECT_EQ(log.CountContaining("javascript"), 1);
    EXPECT_EQ(log.CountContaining("passwd"), 0);  // the address itself is not logged
}

TEST_F(UrlOpenerTest, AFailedHandOverIsReported) {
    UrlOpener::SetSystemOpener([](const std::string&) { return false; });
    EXPECT_FALSE(UrlOpener::OpenUrl("https://example.com"));
    EXPECT_EQ(log.CountContaining("could not open"), 1);
}

TEST_F(UrlOpenerTest, XdgOpenGetsTheAddressAsOneArgumentWithoutAShell) {
    testsupport::TempDir dir;
    auto record = dir.path() / "argv.txt";
    auto script = dir.path() / "xdg-open";
    {
        std::ofstream out(script);
        // Writes the argument count and the first argument to a .part file and then renames it.
        // The loop below waits only for the name to exist, so it cannot read a half-written
        // record.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".part'\nmv '"
            << record.string() << ".part' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The new folder goes first so that its xdg-open is found; the old entries stay because the
    // script needs mv.
    setenv("PATH", (dir.str() + ":" + oldPath).c_str(), 1);
    std::string url = "https://example.com/?q=$(touch%20" + (dir.path() / "pwned").string() + ")&x=`id`;y";

    bool started = UrlOpener::OpenWithXdgOpen(url);
    // Restored before the ASSERT, which would leave the test early on failure.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    // The script may still be running when OpenWithXdgOpen returns, so its record is awaited for
    // up to ten seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    // A count of 1 and the unchanged text show that $(), backticks, & and ; were not interpreted
    // or split.
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST_F(UrlOpenerTest, MissingXdgOpenIsAFailureNotACrash) {
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    testsupport::TempDir empty;
    setenv("PATH", empty.str().c_str(), 1);
    // EXPECT lets the test go on after a failure, so PATH is put back either way.
    EXPECT_FALSE(UrlOpener::OpenWithXdgOpen("https://example.com"));
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(log.CountContaining("cannot start xdg-open"), 1);
}
