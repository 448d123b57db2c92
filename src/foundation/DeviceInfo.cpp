#include "foundation/DeviceInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"

float DeviceInfo::GetAspectRatio() {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const float shortSide = std::min(width, height);
    if (shortSide <= 0) return 1.0f;
    const float ratio = std::max(width, height) / shortSide;
    // nearbyint rounds to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 100.0) / 100.0);
}
