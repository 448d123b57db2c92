#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The master levels offered once every level is finished: pools of level numbers by name, drawn
// from in the order of the sequence, cyclically.
struct MasterLevelsData {
    std::vector<std::string> SequenceOrder;
    std::map<std::string, std::vector<int32_t>> LevelPools;

    template <class F>
    void JsonFields(F& f) {
        f.field("SequenceOrder", SequenceOrder);
        f.field("LevelPools", LevelPools);
    }
};
