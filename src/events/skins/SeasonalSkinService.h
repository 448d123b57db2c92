#pragma once

#include <cstdint>

#include "events/skins/SkinSeason.h"

// The monthly pass season's skin set: its theme follows the season number round the three
// themes. Made by the monthly pass service whenever the pass initialises.
class SeasonalSkinService {
public:
    // Posts SeasonUpdatedMessage with the theme.
    explicit SeasonalSkinService(int32_t seasonNumber);

    SkinSeason skinSeason() const { return _skinSeason; }
    void Dispose() {}

    // Seasons 1, 2, 3, 4 give Halloween, Thanksgiving, Christmas, Halloween.
    static SkinSeason SeasonOf(int32_t seasonNumber);

private:
    SkinSeason _skinSeason;
};
