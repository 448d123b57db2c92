#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonRecord.h"

// The settings assets shipped with the game: JSON files anywhere below Resources/ScriptableObjects,
// each naming its class in the member "$type":
//
//   assets/Resources/ScriptableObjects/UserJourneyConfig.json
//   { "$type": "UserJourneyConfig", "steps": [ ... ] }
class ScriptableObjectAssets {
public:
    static constexpr std::string_view kFolder = "ScriptableObjects";
    static constexpr std::string_view kTypeMember = "$type";

    struct Asset {
        std::string path;  // resource path, for messages
        engine::Json json;
    };
    // Every asset of the class `typeName`. A file that is no JSON object is logged and skipped.
    static std::vector<Asset> LoadAll(std::string_view typeName);
};
