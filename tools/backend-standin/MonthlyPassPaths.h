#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayerStore.h"
#include "Reply.h"

namespace standin {

// The monthly pass store's REST paths under "<base>monthlypass/", one record text per player id:
//   GET    MonthlyPassPlayerData?playerId={id}   {"Data": the text, "HasData": true}, or
//                                                {"HasData": false} for a player it does not hold
//   POST   MonthlyPassPlayerData                 {"PlayerId", "Data" (text)}: keeps it, answers the
//                                                same entry
//   DELETE MonthlyPassPlayerData?playerId={id}   forgets the player's record, answers true
// The store has no login: the id in the query or body is the player. POST needs
// "Content-Type: application/json"; a body without text "PlayerId" and "Data" is a 400.
class MonthlyPassPaths {
public:
    static constexpr const char* kPrefix = "/monthlypass/";
    static constexpr const char* kEndpoint = "MonthlyPassPlayerData";

    // A player's record text as the store holds it (tests and fixtures); nothing when it holds none.
    static void SetData(PlayerStore& players, const std::string& playerId, const std::optional<std::string>& data);
    static std::optional<std::string> Data(PlayerStore& players, const std::string& playerId);

    // Records kept for runs by hand (tools/backend-standin/monthlypass/):
    //   {"MonthlyPassPlayerData": [{"PlayerId": "...", "Data": record object or its text}]}
    // Returns why the description was refused; nothing is stored then.
    static std::optional<std::string> Seed(PlayerStore& players, const nlohmann::json& description);
    static std::optional<std::string> SeedFromFile(PlayerStore& players, const std::string& path);

    // `params` is the decoded query.
    static Reply Answer(const std::string& method, const std::string& endpoint,
                        const std::multimap<std::string, std::string>& params, const std::string& contentType,
                        const std::string& body, PlayerStore& players);
};

}  // namespace standin
