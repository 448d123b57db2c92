#pragma once

class MathUtils {
public:
    // Maps value from [fromMin, fromMax] onto [toMin, toMax] without clamping. An empty source
    // range gives toMin rather than a division by zero.
    static float ReMapValue(float value, float fromMin, float fromMax, float toMin, float toMax) {
        if (fromMax == fromMin) return toMin;
        return (value - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
    }
};
