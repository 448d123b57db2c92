#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"
#include "events/skins/SeasonalSkinKey.h"
#include "events/skins/SkinSeason.h"

namespace engine {
class GameObject;
}

// One season's look for one key: the picture shipped at its resource path.
struct SeasonalSkinTemplate {
    std::string path;
    engine::SpritePtr sprite;

    // A copy filling `parent`, named after the resource.
    engine::GameObject* Instantiate(engine::GameObject& parent) const;
};

// The monthly pass season's skin set: the theme follows the season number round the three
// themes. Made by the monthly pass service whenever the pass initialises; that service announces
// it, not this constructor.
class SeasonalSkinService {
public:
    explicit SeasonalSkinService(int32_t seasonNumber) : _skinSeason(SeasonOf(seasonNumber)) {}

    SkinSeason skinSeason() const { return _skinSeason; }
    void Dispose() {}

    // "SeasonalSkins/Halloween/HalloweenDoor"; a season outside the three shows as its number.
    std::string TemplatePath(SeasonalSkinKey key) const;
    // Throws SeasonalSkinException when nothing is shipped at the path.
    SeasonalSkinTemplate GetTemplate(SeasonalSkinKey key) const;

    // Seasons 1, 2, 3, 4 give Halloween, Thanksgiving, Christmas, Halloween.
    static SkinSeason SeasonOf(int32_t seasonNumber);

private:
    SkinSeason _skinSeason;
};
