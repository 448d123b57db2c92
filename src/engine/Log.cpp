#include "engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::map<Log::SinkToken, Log::Sink> sinks;
    Log::SinkToken next = 1;
    bool console = true;
    LogLevel minimum = LogLevel::Info;
    std::ofstream file;
};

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

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minimum) return;
        if (s.console) {
            std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
            std::fprintf(out, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
            std::fflush(out);
        }
        if (s.file.is_open()) {
            s.file << '[' << LogLevelName(level) << "] " << message << '\n';
            s.file.flush();
        }
        sinks.reserve(s.sinks.size());
        for (auto& [token, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so a sink may log or remove itself.
    for (auto& sink : sinks) sink(level, message);
}

Log::SinkToken Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto token = s.next++;
    s.sinks.emplace(token, std::move(sink));
    return token;
}

void Log::RemoveSink(SinkToken token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(token);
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
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::lock_guard lock(s.mutex);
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
