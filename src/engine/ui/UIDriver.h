#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

class App;
class GameObject;
struct DriverInputQueue;

// Drives the UI the way a player would, with no window: finds elements by path
// ("Canvas/Popup/ButtonPlay"), reads them, and presses, drags, scrolls and types through the
// real input path and event system, stepping the app's frames (manual clock). Actions return
// false, with the reason in lastError() and the log, when the element is missing, hidden, or
// covered by another element at its centre.
class UIDriver {
public:
    explicit UIDriver(App& app, double frameSeconds = 1.0 / 60.0);
    ~UIDriver();

    GameObject* Find(const std::string& path) const;
    // The text of the element's label (its own Text, else the first in its children).
    std::string Text(const std::string& path) const;
    // Active, drawn with some opacity, and at least partly on the screen.
    bool IsVisible(const std::string& path) const;
    // Visible, its control can be used, and the pointer at its centre reaches it.
    bool IsInteractable(const std::string& path) const;
    Vector2 ScreenCenter(const std::string& path) const;
    // The object the pointer would hit at a screen point.
    GameObject* TopAt(Vector2 screen) const;

    // Press and release at the element's centre (two frames).
    bool Click(const std::string& path);
    // Press and release at a screen point (two frames), whatever is there: a world object's
    // collider, UI, or nothing.
    void TapAt(Vector2 screen);
    // Press at the centre, move by `delta` pixels in `steps` frames, release.
    bool Drag(const std::string& path, Vector2 delta, int steps = 5);
    bool Scroll(const std::string& path, float amount);
    // Clicks an input field and types into it (then one more frame).
    bool Type(const std::string& path, const std::string& text);
    // The platform back key (Escape), pressed and released.
    void PressBack();
    // Presses and releases any key.
    void PressKey(const std::string& key);
    void Frames(int count);

    const std::string& lastError() const { return error_; }

private:
    bool Reachable(const std::string& path, Vector2& center);
    bool Fail(const std::string& message);

    App& app_;
    double dt_;
    std::shared_ptr<DriverInputQueue> queue_;
    std::string error_;
};

}  // namespace engine
