#pragma once

namespace engine {

// Size of the screen (the window, or the off-screen surface) in pixels.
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

private:
    struct State {
        int width = 540;
        int height = 960;
        float dpi = 96;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace engine
