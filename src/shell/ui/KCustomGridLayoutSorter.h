#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/GridLayoutGroup.h"

// Centres the shorter row of a two-row grid that holds an odd number of items: the grid places
// them once, then stops moving them, and the second row shifts right by half a step.
class KCustomGridLayoutSorter : public engine::Component {
public:
    engine::Handle<engine::GridLayoutGroup> grid;

    void Awake() override;
    // Starts the sorting.
    void CustomGridSort();

private:
    engine::Routine Sort();
};
