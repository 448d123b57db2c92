#include "ranking/KArenaFriends.h"

#include <algorithm>
#include <numeric>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "player/KPlayer.h"

namespace {

// The answer as an id-to-scores table, whether it came bare or as a JSON string of its text.
std::optional<std::vector<std::pair<std::string, std::vector<int32_t>>>> ReadScores(const std::string& text,
                                                                                    std::string& why) {
    auto outer = engine::JsonRecord::ParseText(text);
    if (!outer) {
        why = outer.error();
        return std::nullopt;
    }
    engine::Json table = *outer;
    if (table.is_string()) {
        auto inner = engine::JsonRecord::ParseText(table.get<std::string>());
        if (!inner) {
            why = inner.error();
            return std::nullopt;
        }
        table = std::move(*inner);
    }
    if (!table.is_object()) {
        why = std::string("expected an object, got ") + table.type_name();
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::vector<int32_t>>> rows;
    for (const auto& [id, list] : table.items()) {
        auto scores = engine::JsonRecord::FromJson<std::vector<int32_t>>(list);
        if (!scores) {
            why = id + ": " + scores.error();
            return std::nullopt;
        }
        rows.emplace_back(id, std::move(*scores));
    }
    return rows;
}

}  // namespace

KArenaFriends::DataHolder KArenaFriends::MakeEntry(std::string name, std::vector<int32_t> scores) {
    DataHolder entry;
    entry.Name = std::move(name);
    entry.SortValue = std::accumulate(scores.begin(), scores.end(), int64_t{0});
    entry.SortValueSpecial = scores.size() > 1 ? scores[1] : 0;
    entry.Scores = std::move(scores);
    return entry;
}

void KArenaFriends::Awake() {
    instance = handle<KArenaFriends>();
    entries.clear();
    arenaData = KArenaData::GetArenaDataFromDevice();
    arenaVersion = arenaData ? arenaData->version : -1;
    if (KDBWebService* client = KDBWebService::Instance()) client->KGetArenaFriends();
}

void KArenaFriends::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void KArenaFriends::SetArenaFriends(const std::string& json) {
    entries.clear();
    std::vector<int32_t> own{arenaVersion};
    if (arenaData)
        for (const auto& level : arenaData->arenaLevels) own.push_back(level.score);
    entries.push_back(MakeEntry(KPlayer::GetPlayerFBID(), std::move(own)));

    std::string why;
    auto rows = ReadScores(json, why);
    if (!rows) {
        engine::Log::Warning("GetArenaFriends answer does not read: " + why);
    } else {
        for (auto& [id, scores] : *rows)
            if (scores.size() > 1 && scores.front() == arenaVersion) entries.push_back(MakeEntry(id, std::move(scores)));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DataHolder& a, const DataHolder& b) { return a.SortValue > b.SortValue; });
}
