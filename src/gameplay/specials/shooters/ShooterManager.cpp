#include "gameplay/specials/shooters/ShooterManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "player/KPlayer.h"

namespace {

constexpr const char* kFolder = "Shooters";

}  // namespace

void ShooterManager::LoadRoster() {
    shooters.clear();
    auto entries = engine::Resources::List(kFolder);
    if (!entries) {
        engine::Log::Error(std::string("Shooter roster: ") + entries.error());
        return;
    }
    for (const engine::ResourceEntry& entry : *entries) {
        if (entry.folder || entry.extension != ".json") continue;
        auto json = engine::Resources::LoadJson(entry.path);
        auto data = json ? engine::JsonRecord::FromJson<ShooterData>(*json)
                         : engine::Result<ShooterData>::Fail(json.error());
        if (!data) {
            engine::Log::Error("Shooter roster: " + entry.path + " left out: " + data.error());
            continue;
        }
        if (data->hidden) continue;
        data->name = entry.name;
        auto same = std::find_if(shooters.begin(), shooters.end(),
                                 [&](const auto& s) { return s.first == entry.name; });
        if (same != shooters.end()) {
            same->second = std::move(*data);
        } else {
            shooters.emplace_back(entry.name, std::move(*data));
        }
    }
}

bool ShooterManager::GotMinimumLevelForShooters() const {
    return static_cast<int64_t>(KPlayer::GetLevelScores().size()) + 1 >= shooterConfig.MinimumLevel;
}
