/*
 * Carries the answer to one offer as public fields and lists them for a JSON visitor.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A cross-promotion offer was answered, with or without the install.
class EvCrosspromoInstall : public SnowPlowFieldsEvent<EvCrosspromoInstall> {
public:
    EvCrosspromoInstall(std::string crosspromo, bool install_clicked, std::string group_id);

    std::string crosspromo;
    bool install_clicked = false;
    std::string group_id;

    // F needs only a field(name, value) call; the names given here are the JSON keys, separate
    // from the member names.
    template <class F>
    void JsonFields(F& f) {
        f.field("crosspromo", crosspromo);
        f.field("install_clicked", install_clicked);
        f.field("group_id", group_id);
    }
};

}  // namespace FHAnalytics
