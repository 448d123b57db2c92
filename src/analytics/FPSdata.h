#pragma once

// The frame-rate report. So far its switch, which the backend's configurations turn on and off;
// the sampling component joins it with the report.
class FPSdata {
public:
    // Off until the backend's configuration says otherwise.
    static inline bool FPS_on = false;
};
