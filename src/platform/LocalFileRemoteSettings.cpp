/*
 * Loads a JSON object on a worker and, once it parses, stores it as the current configuration and
 * tells the listeners. The worker gets only a copy of the path; the continuation finds the service
 * through a shared cell holding its address, which the destructor sets to null.
 */
#include "platform/LocalFileRemoteSettings.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Task.h"

namespace platform {

LocalFileRemoteSettings::LocalFileRemoteSettings(std::string path)
    : path_(std::move(path)), self_(std::make_shared<LocalFileRemoteSettings*>(this)) {}

LocalFileRemoteSettings::~LocalFileRemoteSettings() {
    *self_ = nullptr;
}

engine::Result<engine::Json> LocalFileRemoteSettings::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Failure{"no file " + path};
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = engine::JsonRecord::ParseText(text.str());
    if (!parsed.ok()) return engine::Failure{path + ": " + parsed.error()};
    if (!parsed.value().is_object())
        return engine::Failure{path + ": the configuration is not a JSON object"};
    return parsed.value();
}

void LocalFileRemoteSettings::FetchConfigs(const RemoteSettingsUserAttributes&,
                                           const RemoteSettingsAppAttributes&) {
    std::string path = path_;
    auto task = engine::Task<engine::Result<engine::Json>>::Run([path] { return ReadFile(path); });
    // Held weakly, so a pending fetch does not keep the cell alive by itself.
    std::weak_ptr<LocalFileRemoteSettings*> self = self_;
    task.ContinueWith([self](const engine::Task<engine::Result<engine::Json>>& done) {
        auto alive = self.lock();
        // The service is gone if the cell has been freed, or if another holder still keeps it but
        // it contains null.
        if (!alive || !*alive) return;
        const auto& result = done.Result();
        if (!result.ok()) {
            engine::Log::Warning("Remote settings fetch failed: " + result.error());
            // A failed fetch raises no completion event.
            return;
        }
        LocalFileRemoteSettings& service = **alive;
        // Stored before the event is raised, so a listener that calls appConfig() already sees the
        // new values.
        service.config_ = RemoteSettingsValues(result.value());
        service.RaiseFetchCompleted(RemoteSettingsResponse{});
    });
}

}  // namespace platform
