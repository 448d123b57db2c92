#pragma once

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// The privacy policy was accepted, after the player opened its pages or not.
class EvAcceptTc : public SnowPlowFieldsEvent<EvAcceptTc> {
public:
    explicit EvAcceptTc(bool clicked_on_link);

    bool clicked_on_link = false;

    template <class F>
    void JsonFields(F& f) {
        f.field("clicked_on_link", clicked_on_link);
    }
};

}  // namespace FHAnalytics
