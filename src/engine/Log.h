#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

// What a listener of the log learns of one message: its level, whether it reports an exception
// that was caught, and a trace of where it came from ("file:line function" of the logging call,
// or the place and type of the caught exception). The trace is empty below Error.
struct LogMessage {
    LogLevel level;
    bool exception = false;
    std::string_view message;
    std::string_view trace;
};

// The one place engine and game messages go through. Sinks receive every message at or above
// the minimum level; the console sink is installed by default and can be removed (tests do).
// Where a call was made. Filled by the compilers' builtins as a default argument, which name the
// caller's place; std::source_location is missing in clang 14 with this standard library.
struct SourcePlace {
    const char* file = "";
    int line = 0;
    const char* function = "";
    static constexpr SourcePlace Current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                         const char* function = __builtin_FUNCTION()) {
        return {file, line, function};
    }
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view message)>;
    using SinkToken = uint64_t;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m, SourcePlace where = SourcePlace::Current());
    // An exception that was caught and ends its work; `trace` says where and what it was.
    static void Exception(std::string_view m, std::string_view trace);
    // "file:line function" of `where`, the file from its "src/" on.
    static std::string TraceOf(const SourcePlace& where);
    // "<where>: <the exception's type>", the trace of a caught exception.
    static std::string ExceptionTrace(std::string_view where, const std::exception& ex);
    // The readable name of a type ("engine::Button").
    static std::string TypeName(const std::type_info& type);

    static SinkToken AddSink(Sink sink);
    static void RemoveSink(SinkToken token);
    // Listeners get every message with its kind and trace; removed with RemoveSink.
    using Listener = std::function<void(const LogMessage&)>;
    static SinkToken AddListener(Listener listener);
    static void SetConsoleEnabled(bool enabled);
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    // Appends every message to a file (created with its folder); returns false if it cannot open.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

private:
    static void Dispatch(const LogMessage& message);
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
