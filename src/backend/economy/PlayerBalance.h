#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/DateTime.h"

// One currency's balance on the economy service.
struct PlayerBalance {
    std::string ID;
    int32_t Balance = 0;
    engine::DateTime Modified;
    engine::DateTime Created;

    template <class F>
    void JsonFields(F& f) {
        f.field("ID", ID);
        f.field("Balance", Balance);
        f.field("Modified", Modified);
        f.field("Created", Created);
    }
};

// The player's balances by currency id.
using PlayerBalanceMap = std::map<std::string, PlayerBalance>;
