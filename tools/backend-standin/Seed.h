#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayerStore.h"

namespace standin {

// Stored players described in JSON, for runs by hand and tests:
//
//   {"players": [{"socialId": "...", "deviceId": "...", "data": {"Levels": {...}, "WebSave": "..."}}]}
//
// Each data member becomes one stored record part: a text as it stands, anything else as its
// JSON text. A "tribes" list beside (or instead of) "players" seeds tribes (TribeEndpoints.h).
// A player that names neither id waits for the first social id the store does not
// know (the desktop's local social player, whose id depends on the machine). Returns why the
// description was refused; nothing is stored then.
std::optional<std::string> SeedPlayers(PlayerStore& players, const nlohmann::json& description);
// The same from a file.
std::optional<std::string> SeedPlayersFromFile(PlayerStore& players, const std::string& path);
// Reads the JSON file at `path` and hands it to `seed`; errors name the file.
using Seeder = std::function<std::optional<std::string>(PlayerStore&, const nlohmann::json&)>;
std::optional<std::string> SeedFromFile(PlayerStore& players, const std::string& path, const Seeder& seed);

}  // namespace standin
