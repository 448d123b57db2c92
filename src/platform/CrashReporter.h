#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The mobile backend's crash reporter: who the reports are about, non-fatal exceptions and
// breadcrumb messages.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void RecordException(const std::string& description) = 0;
    virtual void Log(const std::string& message) = 0;
};

// The desktop's reporter is the game's log file: exceptions at error level, messages at warning
// level, each naming the user once one is set.
class DesktopCrashReporter : public ICrashReporter {
public:
    static constexpr std::string_view kPrefix = "Crash report: ";

    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void RecordException(const std::string& description) override;
    void Log(const std::string& message) override;

private:
    std::string Line(const std::string& text) const;
    std::string userId_;
};

// Keeps every call, for tests: each report with the user id it was made under.
class RecordingCrashReporter : public ICrashReporter {
public:
    struct Report {
        bool exception = false;
        std::string text;
        std::string userId;
    };

    void SetUserId(const std::string& userId) override {
        userId_ = userId;
        userIds.push_back(userId);
    }
    void RecordException(const std::string& description) override { reports.push_back({true, description, userId_}); }
    void Log(const std::string& message) override { reports.push_back({false, message, userId_}); }
    const std::string& userId() const { return userId_; }

    std::vector<std::string> userIds;  // every id set, in order
    std::vector<Report> reports;

private:
    std::string userId_;
};

// The reporter the game uses; the desktop one until another is installed (nullptr puts it back).
ICrashReporter& CrashReporter();
void InstallCrashReporter(std::unique_ptr<ICrashReporter> reporter);

}  // namespace platform
