#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/JsonRecord.h"

// The segmentation stage the backend puts the player in; carried as its number.
enum class SegStage : int32_t {};

// One placement's advertisement limits as the backend sends them; the ads code reads its
// members by name.
using AdPlacementsData = engine::Json;

// The backend's segmentation of the player: advertisement limits per placement, the packs
// shown to them and their segment.
struct SegmentationData {
    std::map<std::string, AdPlacementsData> AdPlacementsMap;
    std::map<std::string, bool> PacksMap;
    int32_t StartingSegment = 0;
    ::SegStage SegStage{};

    template <class F>
    void JsonFields(F& f) {
        f.field("AdPlacementsMap", AdPlacementsMap);
        f.field("PacksMap", PacksMap);
        f.field("StartingSegment", StartingSegment);
        f.field("SegStage", SegStage);
    }
};

// What the backend counts of the player over their whole play.
struct SegmentationBehaviourData {
    int32_t LifetimeSessions = 0;
    int32_t LifetimeAdImpressions = 0;
};
