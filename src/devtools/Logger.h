#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Log.h"

// On a test phone with the debug switch on, copies every error the engine logs into
// "LogDebugging.txt" in the data folder and announces it on the bus (outside the loading
// scene). Anywhere else it removes itself when it wakes.
class Logger : public engine::Component {
public:
    static constexpr const char* kFileName = "LogDebugging.txt";
    static constexpr const char* kObjectName = "DebugLogger";

    static inline std::string path;
    static inline bool isInitialized = false;

    // The logger's own object, kept across scenes (it removes itself where it does not apply).
    static Logger* Create();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Application_logMessageReceived(const std::string& message, const std::string& stackTrace,
                                        engine::LogLevel type, bool exception);

    static void ShareFile();
    static void ClearLogs();
    // The header and the entry as they go into the file.
    static std::string Header(const std::string& localTime);
    static std::string Entry(const std::string& localTime, const std::string& message, const std::string& stackTrace);

    static void ResetForTests();

private:
    // A phone build with the debug switch on, outside the editor.
    static bool Applies();
    static void Append(const std::string& text);

    engine::Log::SinkToken token_ = 0;
};
