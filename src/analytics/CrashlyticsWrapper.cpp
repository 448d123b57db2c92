/*
 * Turns exceptions and messages into text and passes them to Report, which picks the console log
 * or the crash reporter on each call by the debug switch. The text is built inside the callers'
 * own try blocks, because Report can only catch what fails during delivery.
 */
#include "analytics/CrashlyticsWrapper.h"

#include <string>

#include "engine/Log.h"
#include "foundation/TypeNames.h"
#include "player/UserUniqueId.h"
#include "shell/KDebug.h"

namespace {

// typeid on a reference to a polymorphic class gives the dynamic type, so a std::runtime_error
// passed as std::exception is still named as itself.
std::string Describe(const std::exception& exception) {
    return "non-fatal exception " + TypeNames::Full(typeid(exception)) + ": " + exception.what();
}

void Report(bool exception, const std::string& text) {
    try {
        if (KDebug::isKumbaDebugActive) {
            engine::Log::Write(exception ? engine::LogLevel::Error : engine::LogLevel::Warning,
                               std::string(CrashlyticsWrapper::kConsolePrefix) + text);
            return;
        }
        auto& reporter = platform::CrashReporter();
        if (exception)
            reporter.RecordException(text);
        else
            reporter.Log(text);
    } catch (...) {
    }
}

}  // namespace

void CrashlyticsWrapper::Initialize() {
    // The id at hand is set first, so reports made before the answer carry one; a failed or empty
    // answer leaves it in place.
    platform::CrashReporter().SetUserId(UserUniqueId::Get());
    UserUniqueId::Fetch([](const UniqueIdResponse& response) {
        if (response.IsSuccess() && !response.uniqueId().empty())
            platform::CrashReporter().SetUserId(response.uniqueId());
    });
}

void CrashlyticsWrapper::LogException(const std::exception& exception) {
    try {
        Report(true, Describe(exception));
    } catch (...) {
    }
}

void CrashlyticsWrapper::LogException(std::exception_ptr exception) {
    if (!exception) return;
    try {
        // Rethrowing is how the type behind the pointer is recovered.
        std::rethrow_exception(exception);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        Report(true, "non-fatal exception of an unknown type");
    }
}

void CrashlyticsWrapper::Log(std::string_view message) {
    try {
        Report(false, std::string(message));
    } catch (...) {
    }
}
