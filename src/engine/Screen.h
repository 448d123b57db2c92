#pragma once

#include <optional>

#include "engine/render/Rect.h"

namespace engine {

// How the device is held, as its sensors report it.
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown,
};
// The orientation the screen is drawn in; AutoRotation follows the device within the allowed ones.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Size of the screen (the window, or the off-screen surface) in pixels, and its orientation. A
// desktop window never reports a device orientation; tests set one.
class Screen {
public:
    static int width() { return state().width; }
    static int height() { return state().height; }
    static float dpi() { return state().dpi; }
    static void SetSize(int width, int height) {
        if (width > 0) state().width = width;
        if (height > 0) state().height = height;
    }
    static void SetDpi(float dpi) { state().dpi = dpi; }
    // The part of the screen that no notch or rounded corner covers, in pixels from the
    // bottom-left. A desktop window has none of those, so it is the whole screen unless a test
    // (or a device layer) sets one; it is kept inside the screen.
    static Rect safeArea() {
        const Rect whole{0, 0, static_cast<float>(width()), static_cast<float>(height())};
        return state().safeArea ? state().safeArea->Intersect(whole) : whole;
    }
    // None: the whole screen again.
    static void SetSafeArea(std::optional<Rect> area) { state().safeArea = area; }

    static DeviceOrientation deviceOrientation() { return state().device; }
    static void SetDeviceOrientation(DeviceOrientation o) { state().device = o; }
    static ScreenOrientation orientation() { return state().orientation; }
    static void SetOrientation(ScreenOrientation o) { state().orientation = o; }
    // The orientations auto-rotation may take.
    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = true;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;

private:
    struct State {
        int width = 540;
        int height = 960;
        float dpi = 96;
        DeviceOrientation device = DeviceOrientation::Unknown;
        ScreenOrientation orientation = ScreenOrientation::Portrait;
        std::optional<Rect> safeArea;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace engine
