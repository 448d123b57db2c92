/*
 * Gives the event its name and schema version.
 */
#include "analytics/EvAcceptTc.h"

namespace FHAnalytics {

EvAcceptTc::EvAcceptTc(bool clicked_on_link_)
    : SnowPlowFieldsEvent("accept_tc", "1-0-0", 0), clicked_on_link(clicked_on_link_) {}

}  // namespace FHAnalytics
