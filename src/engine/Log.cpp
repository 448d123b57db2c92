/*
 * Passes log messages to the console, an optional file and registered callbacks. Write, Error and
 * Exception each wrap their text in a LogMessage and hand it to Dispatch, which drops it if it is
 * below the minimum level, prints it under the lock and then calls copies of the callbacks. One
 * mutex guards the settings, the open file and both callback maps. LogCapture plugs in as an
 * ordinary sink from construction to destruction.
 */
#include "engine/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <filesystem>
#include <fstream>
#include <map>

namespace engine {

namespace {

// The maps are ordered by token, so callbacks of one kind run in the order they were added.
struct LogState {
    std::mutex mutex;
    std::map<Log::SinkToken, Log::Sink> sinks;
    std::map<Log::SinkToken, Log::Listener> listeners;
    // One counter serves both maps, so a token belongs to a sink or to a listener, not to both;
    // RemoveSink relies on this.
    Log::SinkToken next = 1;
    bool console = true;
    LogLevel minimum = LogLevel::Info;
    std::ofstream file;
};

// Built on first use, so code that logs during static initialisation finds the state ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// The entry only views the caller's text, so a callback that keeps the message must copy it.
void Log::Write(LogLevel level, std::string_view message) { Dispatch(LogMessage{level, false, message, {}}); }

void Log::Error(std::string_view m, SourcePlace where) {
    // Needs a name: the entry holds a view of this string, which must live until Dispatch returns.
    const std::string trace = TraceOf(where);
    Dispatch(LogMessage{LogLevel::Error, false, m, trace});
}

void Log::Exception(std::string_view m, std::string_view trace) {
    Dispatch(LogMessage{LogLevel::Error, true, m, trace});
}

std::string Log::TraceOf(const SourcePlace& where) {
    std::string_view file = where.file ? where.file : "";
    // Cuts at the last "src/": "/home/src/game/src/engine/Log.cpp" becomes "src/engine/Log.cpp". A
    // path without it stays whole.
    if (auto at = file.rfind("src/"); at != std::string_view::npos) file.remove_prefix(at);
    return std::string(file) + ":" + std::to_string(where.line) + " " + (where.function ? where.function : "");
}

std::string Log::TypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free rather than
    // delete.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::string Log::ExceptionTrace(std::string_view where, const std::exception& ex) {
    // std::exception is polymorphic, so typeid gives the thrown type: a std::runtime_error passed
    // here is named as such, not as std::exception.
    return std::string(where) + ": " + TypeName(typeid(ex));
}

void Log::Dispatch(const LogMessage& entry) {
    const LogLevel level = entry.level;
    const std::string_view message = entry.message;
    auto& s = State();
    std::vector<Sink> sinks;
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        // The level filter comes before every output, listeners included. With the minimum at Info
        // (1), Debug (0) stops here and Info passes.
        if (level < s.minimum) return;
        if (s.console) {
            std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
            // A string_view need not end in a null character, so the length is passed explicitly.
            std::fprintf(out, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
            std::fflush(out);
        }
        if (s.file.is_open()) {
            s.file << '[' << LogLevelName(level) << "] " << message << '\n';
            // Flushing per message gets the line out of the stream's buffer even if the process
            // dies right after.
            s.file.flush();
        }
        sinks.reserve(s.sinks.size());
        for (auto& [token, sink] : s.sinks) sinks.push_back(sink);
        for (auto& [token, listener] : s.listeners) listeners.push_back(listener);
    }
    // Sinks run outside the lock so a sink may log or remove itself.
    for (auto& sink : sinks) sink(level, message);
    for (auto& listener : listeners) listener(entry);
}

Log::SinkToken Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto token = s.next++;
    s.listeners.emplace(token, std::move(listener));
    return token;
}

Log::SinkToken Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto token = s.next++;
    s.sinks.emplace(token, std::move(sink));
    return token;
}

// Takes tokens of both kinds; an unknown or already removed token changes nothing.
void Log::RemoveSink(SinkToken token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(token);
    s.listeners.erase(token);
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

LogLevel Log::MinimumLevel() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.minimum;
}

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A bare name such as "log.txt" has no parent to create. A failure here is not reported by
    // itself; it shows when the open below fails.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the old file is closed first. If the new one
    // cannot open, no file is written.
    if (s.file.is_open()) s.file.close();
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the object cannot be copied and its destructor
    // removes the sink.
    token_ = Log::AddSink([this](LogLevel level, std::string_view message) {
        std::lock_guard lock(mutex_);
        entries_.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

// Counts the given level and those above it, while Count wants an exact match. With one warning
// "a" and one error "ab", Count(Warning) is 1 and CountContaining("a", Warning) is 2. An empty
// needle is found in every text.
int LogCapture::CountContaining(std::string_view needle, LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_) n += (e.level >= level && e.message.find(needle) != std::string::npos) ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
