#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// Whether a rewarded advertisement could be played when the player was offered one.
class EvAdAvailable : public SnowPlowFieldsEvent<EvAdAvailable> {
public:
    explicit EvAdAvailable(std::string play_ad);

    std::string play_ad;

    template <class F>
    void JsonFields(F& f) {
        f.field("play_ad", play_ad);
    }
};

}  // namespace FHAnalytics
