/*
 * Listens to the engine's log, brings each message to the main thread, appends those of error
 * level to a text file and then notifies the event bus. Create builds the object, Awake fixes the
 * file path and writes the session header, and OnEnable subscribes the listener that OnDisable
 * removes. The path and the initialised flag are static, so sharing and clearing need no instance,
 * and one mutex covers both the writing and the removal of the file.
 */
#include "devtools/Logger.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/Paths.h"
#include "foundation/TimeProvider.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/ShareUtils.h"
#include "foundation/messages/ExceptionHappenedMessage.h"
#include "shell/KDebug.h"
#include "shell/startup/KSceneLoading.h"

namespace {
// A function-local static is built on first use, so the mutex is ready however early a caller
// needs it.
std::mutex& FileLock() {
    static std::mutex m;
    return m;
}
// Set while an entry is written, so an error raised by the writing is not written again.
thread_local bool writing = false;
}  // namespace

Logger* Logger::Create() {
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    return object->AddComponent<Logger>();
}

bool Logger::Applies() {
    return KDebug::isKumbaDebugActive && !PlatformInfo::IsEditor() && (PlatformInfo::IsAndroid() || PlatformInfo::IsIOS());
}

std::string Logger::Header(const std::string& localTime) { return "NEW SESSION STARTED: " + localTime + "\n\n"; }

std::string Logger::Entry(const std::string& localTime, const std::string& message, const std::string& stackTrace) {
    return "\n" + localTime + "   " + message + "\n" + stackTrace + "\n\n\n";
}

void Logger::Append(const std::string& text) {
    std::lock_guard lock(FileLock());
    // The stream is declared after the lock, so it closes and flushes its text before the mutex is
    // released.
    std::ofstream file(path, std::ios::app | std::ios::binary);
    if (file) file << text;
}

void Logger::Awake() {
    if (!Applies()) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    path = (std::filesystem::path(engine::Paths::DataFolder()) / kFileName).string();
    Append(Header(TimeProvider::Current().Now().ToString()));
    // Set after the header is written, so the first error entry follows it.
    isInitialized = true;
}

void Logger::OnEnable() {
    // Awake may have just asked for this object's removal; the token then stays 0 and OnDisable
    // has nothing to remove.
    if (gameObject().IsDestroyRequested()) return;
    // A handle is captured instead of this because a posted task can run after the component is
    // gone; get() is therefore tested before use.
    auto self = handle<Logger>();
    token_ = engine::Log::AddListener([self](const engine::LogMessage& m) {
        // Copied before the listener returns: the views point into the caller's text.
        const std::string message(m.message), trace(m.trace);
        if (engine::MainThread::IsMainThread()) {
            if (Logger* logger = self.get()) logger->Application_logMessageReceived(message, trace, m.level, m.exception);
            return;
        }
        engine::MainThread::Post([self, message, trace, level = m.level, exception = m.exception] {
            if (Logger* logger = self.get()) logger->Application_logMessageReceived(message, trace, level, exception);
        });
    });
}

void Logger::OnDisable() {
    if (token_) engine::Log::RemoveSink(token_);
    token_ = 0;
}

void Logger::Application_logMessageReceived(const std::string& message, const std::string& stackTrace,
                                            engine::LogLevel type, bool) {
    if (type != engine::LogLevel::Error || writing) return;
    writing = true;
    if (Applies() && isInitialized) Append(Entry(TimeProvider::Current().Now().ToString(), message, stackTrace));
    writing = false;
    // Sent even when the entry above was skipped, for example before initialisation.
    if (KSceneLoading::GetActiveScene() != "SceneLoadGame")
        CustomEventSystem::Notifier::Instance().Notify(ExceptionHappenedMessage{});
}

void Logger::ShareFile() {
    if (!isInitialized) return;
    if (PlatformInfo::IsAndroid())
        ShareUtils::AndroidShare(path);
    else if (PlatformInfo::IsIOS())
        ShareUtils::IOSShare(path);
}

void Logger::ClearLogs() {
    std::lock_guard lock(FileLock());
    // With an error_code, a missing file or a failed removal does not throw; the result is
    // ignored.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
}

void Logger::ResetForTests() {
    path.clear();
    isInitialized = false;
}
