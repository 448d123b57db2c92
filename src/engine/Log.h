#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

// The one place engine and game messages go through. Sinks receive every message at or above
// the minimum level; the console sink is installed by default and can be removed (tests do).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view message)>;
    using SinkToken = uint64_t;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    static SinkToken AddSink(Sink sink);
    static void RemoveSink(SinkToken token);
    static void SetConsoleEnabled(bool enabled);
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    // Appends every message to a file (created with its folder); returns false if it cannot open.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
};

// Collects messages while alive; tests use it to assert on what was logged.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    int Count(LogLevel level) const;
    // Number of messages at `level` or above whose text contains `needle`.
    int CountContaining(std::string_view needle, LogLevel level = LogLevel::Debug) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    Log::SinkToken token_;
};

}  // namespace engine
