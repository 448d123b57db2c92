#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

// One social-network user: the player or a friend.
class KFBUser {
public:
    KFBUser() = default;
    explicit KFBUser(std::string id) : fbID(std::move(id)) {}
    // An absent score map becomes an empty one.
    KFBUser(std::string fbID, std::string fbName, std::string imageUrl, bool isImageLoaded,
            std::optional<std::map<int32_t, int32_t>> levelsScores, int32_t maxLevel)
        : fbID(std::move(fbID)),
          fbName(std::move(fbName)),
          imageUrl(std::move(imageUrl)),
          isImageLoaded(isImageLoaded),
          levelsScores(levelsScores ? std::move(*levelsScores) : std::map<int32_t, int32_t>{}),
          maxLevel(maxLevel) {}

    // "0" for the local player until a sign-in.
    std::string fbID = "0";
    std::string fbName;
    std::string imageUrl;
    bool isImageLoaded = false;
    // Level number to score.
    std::map<int32_t, int32_t> levelsScores;
    int32_t maxLevel = 0;
};
