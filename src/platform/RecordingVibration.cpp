/*
 * Appends each requested effect, its cancel flag and the current engine frame to one list, from
 * which effects() copies just the effects in play order.
 */
#include "platform/RecordingVibration.h"

#include "engine/Time.h"

namespace platform {

void RecordingVibration::PlayPredefined(PredefinedEffect effect, bool cancelRunning) {
    played_.push_back({effect, cancelRunning, engine::Time::frameCount()});
}

std::vector<PredefinedEffect> RecordingVibration::effects() const {
    std::vector<PredefinedEffect> out;
    for (const Played& p : played_) out.push_back(p.effect);
    return out;
}

}  // namespace platform
