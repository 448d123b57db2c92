/*
 * Places the egg marker on a map pin by checking the pin's level against the running event's
 * hatchery record.
 */
#include "events/razoraviver/WWPin.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "events/razoraviver/RazoRaviver.h"
#include "liveops/LiveOpsService.h"

namespace {
// The material's look where the renderer has no grey shader.
const engine::Color kGrey = engine::Color::FromRGBA8(150, 150, 150);
}  // namespace

void WWPin::Init(int32_t level) {
    level_ = level;
    engine::Image* egg = Egg.get();
    if (!egg) return;
    // Hidden first, so each early return below leaves no egg, even on a pin that showed one
    // before.
    egg->gameObject().SetActive(false);
    const LiveOpsService* liveOps = LiveOpsService::Instance();
    const RazoRaviver* event = liveOps ? liveOps->RazoRaviver_.get() : nullptr;
    if (!event || !event->isActive) return;
    const BeastData* beasts = RazoRaviver::GetBeastData();
    const Hatchery empty;
    const Hatchery& hatchery = beasts ? beasts->hatchery : empty;
    const auto& counted = hatchery.passedLevelNumbers;
    // Tested before the event check: a counted level stays grey even if it also belongs to the
    // event.
    if (std::find(counted.begin(), counted.end(), level) != counted.end()) {
        egg->SetMaterial(greyscaleMat);
        egg->SetColor(kGrey);
        egg->gameObject().SetActive(true);
    } else if (hatchery.IsLevelPartOfTheEvent(level)) {
        egg->SetMaterial("");
        // Undoes the grey of an earlier Init.
        egg->SetColor(engine::Color::White());
        egg->gameObject().SetActive(true);
    }
}
