#pragma once

// What the device can do. For now only the shape of its screen.
class DeviceInfo {
public:
    // Long screen side over short side, rounded to 2 decimals, ties to even.
    static float GetAspectRatio();
};
