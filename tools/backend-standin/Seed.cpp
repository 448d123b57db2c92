/*
 * Fills a player store from a JSON description, given directly or read from a file. Player entries
 * are first checked and copied into a list, then written part by part, and a "tribes" list is
 * handed on last to SeedTribes. Files go through SeedFromFile, which does the reading and parsing
 * for whichever seeder it is given. Errors travel back as optional text: an empty optional means
 * success.
 */
#include "Seed.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "TribeEndpoints.h"

namespace standin {

namespace {

// Returns an error text, not the value: a missing member is fine and leaves `out` as it was, while
// a number or an empty text is refused.
std::optional<std::string> TextMember(const nlohmann::json& player, const char* name, std::string& out) {
    auto it = player.find(name);
    if (it == player.end()) return std::nullopt;
    if (!it->is_string() || it->get<std::string>().empty()) return std::string(name) + " is not a text";
    out = it->get<std::string>();
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SeedPlayers(PlayerStore& players, const nlohmann::json& description) {
    const bool hasTribes = description.is_object() && description.contains("tribes");
    if (hasTribes && !description.contains("players")) return SeedTribes(players, description["tribes"]);
    auto list = description.is_object() ? description.find("players") : description.end();
    if (list == description.end() || !list->is_array()) return "no \"players\" list";
    struct Seeded {
        Identity identity;
        nlohmann::json data;
    };
    std::vector<Seeded> seeded;
    // Everything is checked before anything is stored, so a bad entry leaves the store as it was.
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& player = (*list)[i];
        // Entries count from 1 in messages: a number in place of the second entry gives "player 2:
        // not an object".
        const std::string where = "player " + std::to_string(i + 1) + ": ";
        if (!player.is_object()) return where + "not an object";
        Seeded entry;
        if (auto error = TextMember(player, "socialId", entry.identity.socialId)) return where + *error;
        if (auto error = TextMember(player, "deviceId", entry.identity.deviceId)) return where + *error;
        if (entry.identity.socialId == "0") return where + "social id \"0\" names nobody";
        auto data = player.find("data");
        if (data == player.end() || !data->is_object()) return where + "no \"data\" object";
        entry.data = *data;
        seeded.push_back(std::move(entry));
    }
    for (const Seeded& entry : seeded) {
        // The dereference counts on FindOrCreate yielding a player for an identity that names at
        // least one id.
        const int64_t player = entry.identity.empty() ? players.CreateWaitingForSocialId()
                                                      : *players.FindOrCreate(entry.identity);
        for (const auto& [name, value] : entry.data.items())
            players.Set(player, name, value.is_string() ? value.get<std::string>() : value.dump());
    }
    if (hasTribes) return SeedTribes(players, description["tribes"]);
    return std::nullopt;
}

std::optional<std::string> SeedFromFile(PlayerStore& players, const std::string& path, const Seeder& seed) {
    std::ifstream in(path);
    if (!in) return "cannot read " + path;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text yields a discarded value, which the next line turns into
    // an error.
    nlohmann::json description = nlohmann::json::parse(text.str(), nullptr, false);
    if (description.is_discarded()) return path + " is not JSON";
    if (auto error = seed(players, description)) return path + ": " + *error;
    return std::nullopt;
}

std::optional<std::string> SeedPlayersFromFile(PlayerStore& players, const std::string& path) {
    return SeedFromFile(players, path, SeedPlayers);
}

}  // namespace standin
