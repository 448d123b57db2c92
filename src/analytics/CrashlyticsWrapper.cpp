#include "analytics/CrashlyticsWrapper.h"

#include <string>

#include "engine/Log.h"
#include "foundation/TypeNames.h"
#include "player/UserUniqueId.h"
#include "shell/KDebug.h"

namespace {

std::string Describe(const std::exception& exception) {
    return "non-fatal exception " + TypeNames::Full(typeid(exception)) + ": " + exception.what();
}

void Write(engine::LogLevel level, const std::string& text) {
    try {
        std::string_view prefix = KDebug::isKumbaDebugActive ? CrashlyticsWrapper::kConsolePrefix
                                                             : CrashlyticsWrapper::kReporterPrefix;
        engine::Log::Write(level, std::string(prefix) + text);
    } catch (...) {
    }
}

std::string& StoredUserId() {
    static std::string id;
    return id;
}

}  // namespace

void CrashlyticsWrapper::Initialize() {
    StoredUserId() = UserUniqueId::Get();
    engine::Log::Info(std::string(kReporterPrefix) + "reports name the user " + StoredUserId());
}

const std::string& CrashlyticsWrapper::UserId() {
    return StoredUserId();
}

void CrashlyticsWrapper::LogException(const std::exception& exception) {
    try {
        Write(engine::LogLevel::Error, Describe(exception));
    } catch (...) {
    }
}

void CrashlyticsWrapper::LogException(std::exception_ptr exception) {
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        Write(engine::LogLevel::Error, "non-fatal exception of an unknown type");
    }
}

void CrashlyticsWrapper::Log(std::string_view message) {
    try {
        Write(engine::LogLevel::Warning, std::string(message));
    } catch (...) {
    }
}
