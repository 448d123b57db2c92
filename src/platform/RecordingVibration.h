#pragma once

#include <vector>

#include "platform/Vibration.h"

namespace platform {

// Keeps every effect played, for tests.
class RecordingVibration : public IVibration {
public:
    struct Played {
        PredefinedEffect effect;
        bool cancelRunning;
        int frame;  // engine frame count when it was played
    };

    void PlayPredefined(PredefinedEffect effect, bool cancelRunning) override;
    void Vibrate() override { ++defaultVibrations; }
    int defaultVibrations = 0;

    const std::vector<Played>& played() const { return played_; }
    std::vector<PredefinedEffect> effects() const;
    void Clear() { played_.clear(); }

private:
    std::vector<Played> played_;
};

}  // namespace platform
