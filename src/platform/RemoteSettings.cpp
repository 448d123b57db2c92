/*
 * Keeps the fetch-completed subscribers of a settings service and holds the one service in use,
 * built on first access.
 */
#include "platform/RemoteSettings.h"

#include <vector>

#include "engine/Paths.h"
#include "platform/LocalFileRemoteSettings.h"
#include "platform/ServiceSlot.h"

namespace platform {

// An empty handler still uses up a token but is not stored, so removing that token later does
// nothing.
int IRemoteSettings::AddFetchCompleted(FetchCompletedHandler handler) {
    int token = nextToken_++;
    if (handler) handlers_.emplace(token, std::move(handler));
    return token;
}

void IRemoteSettings::RemoveFetchCompleted(int token) {
    handlers_.erase(token);
}

// The map is ordered by token, so handlers run in subscription order. One removed during the round
// still runs from the copy.
void IRemoteSettings::RaiseFetchCompleted(const RemoteSettingsResponse& response) {
    std::vector<FetchCompletedHandler> handlers;
    handlers.reserve(handlers_.size());
    for (const auto& [token, handler] : handlers_) handlers.push_back(handler);
    for (const auto& handler : handlers) handler(response);
}

namespace {
std::unique_ptr<IRemoteSettings> MakeDesktop() {
    return std::make_unique<LocalFileRemoteSettings>(engine::Paths::DataFolder() + "/remote_settings.json");
}
using Slot = ServiceSlot<IRemoteSettings, &MakeDesktop>;
}  // namespace

IRemoteSettings& RemoteSettings() {
    return Slot::Get();
}

void InstallRemoteSettings(std::unique_ptr<IRemoteSettings> service) {
    Slot::Install(std::move(service));
}

}  // namespace platform
