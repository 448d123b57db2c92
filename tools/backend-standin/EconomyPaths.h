#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>
#include <vector>

#include "PlayerStore.h"
#include "Reply.h"

namespace standin {

// The economy service's REST paths under "<base>economy/", kept per user id:
//   GET    Balances/{user}           every balance, {currency: {ID, Balance, Modified, Created}}
//   GET    Balance/{cur}/{user}      one balance (0 when never changed)
//   POST   Balance/{cur}/{user}      a transaction {GUID, Date, Debit, Credit}: the balance after it;
//                                    one that would go below zero is refused (409)
//   DELETE Balances/{cur}/{user}     true
//   GET    Inventory/{user}          the items, a JSON array
//   POST   Inventory/{user}          an item; it replaces the item of the same ItemGUID and
//                                    InstanceGUID; answers the whole inventory
//   DELETE Inventory/{user}          true
class EconomyPaths {
public:
    static constexpr const char* kPrefix = "/economy/";
    // The path after the prefix, split at "/".
    static std::vector<std::string> Segments(const std::string& path);
    // A user's data as the service would hold it (tests and fixtures).
    static void SetBalance(PlayerStore& players, const std::string& user, const std::string& currency, int32_t balance);
    static void SetInventory(PlayerStore& players, const std::string& user, const nlohmann::json& items);
    static nlohmann::json Inventory(PlayerStore& players, const std::string& user);
    // 0 when never changed.
    static int32_t BalanceOf(PlayerStore& players, const std::string& user, const std::string& currency);

    static Reply Answer(const std::string& method, const std::vector<std::string>& segments, const std::string& body,
                        PlayerStore& players);
};

}  // namespace standin
