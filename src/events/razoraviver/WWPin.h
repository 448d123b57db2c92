#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"

// The hatching event's egg marker on a level pin: the egg on a level that still feeds the egg,
// greyed on one already counted, nothing otherwise or while the event does not run.
class WWPin : public engine::Component {
public:
    static constexpr const char* TemplateName = "Events/RazoRaviver/Prefabs/WWPin";

    engine::Handle<engine::Image> Egg;
    std::string greyscaleMat = "Greyscale";

    void Init(int32_t level);
    int32_t level() const { return level_; }

private:
    int32_t level_ = 0;
};
