#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"

// One social-network user: the player or a friend.
class KFBUser {
public:
    KFBUser() = default;
    explicit KFBUser(std::string id) : fbID(std::move(id)) {}
    // An absent score map becomes an empty one.
    KFBUser(std::string fbid, std::string FBName, std::string imageUrl, bool isImageLoaded,
            engine::SpritePtr ProfilePictureSprite, std::optional<std::map<int32_t, int32_t>> LevelsScores,
            int32_t maxLevel)
        : fbID(std::move(fbid)),
          fbName(std::move(FBName)),
          imageUrl(std::move(imageUrl)),
          isImageLoaded(isImageLoaded),
          profilePictureSprite(std::move(ProfilePictureSprite)),
          levelsScores(LevelsScores ? std::move(*LevelsScores) : std::map<int32_t, int32_t>{}),
          maxLevel(maxLevel) {}

    // "0" for the local player until a sign-in; "default" after a profile without an id.
    std::string fbID = "0";
    std::string fbName;
    std::string imageUrl;
    // The picture has been downloaded into profilePictureSprite.
    bool isImageLoaded = false;
    // The downloaded picture, or a placeholder avatar; none until one is known.
    engine::SpritePtr profilePictureSprite;
    // Level number to score.
    std::map<int32_t, int32_t> levelsScores;
    int32_t maxLevel = 0;
};
