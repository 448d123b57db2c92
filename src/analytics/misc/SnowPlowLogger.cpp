/*
 * Turns analytics events into text entries and appends them to a file from a writer thread. Log
 * masks and formats on the caller's thread, Append queues the text, and Run takes one entry at a
 * time and writes it. The mutex guards the queue and the flags; wake_ signals work or stopping,
 * idle_ signals Flush. OnAwake has to run before anything is written.
 */
#include "analytics/misc/SnowPlowLogger.h"

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "foundation/TimeProvider.h"

namespace Misc {

namespace {

// The records' e-mail fields; the trackers get them as they are, the file never does.
void MaskEmails(engine::Json& parameters) {
    // Only a top-level text member named "email" is masked.
    if (!parameters.is_object()) return;
    for (auto& [key, value] : parameters.items())
        if (key == "email" && value.is_string()) value = SnowPlowLogger::MaskEmail(value.get<std::string>());
}

}  // namespace

SnowPlowLogger::~SnowPlowLogger() { Stop(); }

void SnowPlowLogger::OnAwake() {
    // Set before the thread starts, because Run reads it without the lock.
    path_ = (std::filesystem::path(engine::Paths::DataFolder()) / kFileName).string();
    writer_ = std::thread([this] { Run(); });
    Append("NEW SESSION STARTED: " + TimeProvider::Current().Now().ToString() + "\n\n");
}

void SnowPlowLogger::OnDestroy() { Stop(); }

void SnowPlowLogger::Log(const std::string& evName, const std::string& version, int32_t priority,
                         const FHAnalytics::SnowPlowAnalyticEvent& ev) {
    // A local copy, so masking leaves the event itself unchanged.
    engine::Json parameters = ev.Parameters();
    MaskEmails(parameters);
    Append(Entry(evName, version, priority, parameters, TimeProvider::Current().Now().Format("yyyy-M-d H:m:s tt")));
}

void SnowPlowLogger::ShareFile() {}

std::string SnowPlowLogger::Entry(const std::string& evName, const std::string& version, int32_t priority,
                                  const engine::Json& parameters, const std::string& timeStamp) {
    std::string text(61, '-');
    text += "\nLogTimeStamp: " + timeStamp;
    text += "\nLogName: " + evName;
    text += "\nLogVersion: " + version;
    text += "\nLogPriority: " + std::to_string(priority);
    text += "\n\n" + parameters.dump(2) + "\n";
    return text;
}

std::string SnowPlowLogger::MaskEmail(const std::string& email) {
    const size_t at = email.find('@');
    // Without a first letter to show, as in "@example.com", the whole text is hidden.
    if (at == std::string::npos || at == 0) return "***";
    return email.substr(0, 1) + "***" + email.substr(at);
}

void SnowPlowLogger::Append(std::string text) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        pending_.push_back(std::move(text));
    }
    wake_.notify_one();
}

void SnowPlowLogger::Flush() {
    std::unique_lock lock(mutex_);
    // Without a running writer nothing would ever empty the queue, so the wait ends at once.
    idle_.wait(lock, [this] { return (pending_.empty() && !writing_) || !writer_.joinable(); });
}

void SnowPlowLogger::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        // Reached with an empty queue only when stopping, so entries queued before Stop are still
        // written.
        if (pending_.empty()) break;
        std::string text = std::move(pending_.front());
        pending_.pop_front();
        // The entry has left the queue but not reached the file; this flag keeps Flush waiting
        // while the lock is released for the slow write.
        writing_ = true;
        lock.unlock();
        std::ofstream out(path_, std::ios::app | std::ios::binary);
        const bool written = static_cast<bool>(out << text) && static_cast<bool>(out.flush());
        lock.lock();
        writing_ = false;
        // One line for the first failure; later entries are still tried.
        if (!written && !warned_) {
            warned_ = true;
            engine::Log::Warning("Analytics log: could not append to " + path_);
        }
        idle_.notify_all();
    }
    idle_.notify_all();
}

void SnowPlowLogger::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Stop runs from both OnDestroy and the destructor; the second call finds nothing to join.
    if (writer_.joinable()) writer_.join();
}

}  // namespace Misc
