#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A game action from a script or a device that is not a pointer or a key ("aim 45", "fire").
struct InputCommand {
    std::string action;
    std::vector<std::string> args;
};

// The input of the current frame: pointer (mouse and touch as one), keys, commands. Pointer
// positions are screen pixels with the origin at the bottom-left and y up (the window backend
// turns device coordinates round). Keys are named as SDL names them ("Escape", "Space", "A",
// "Return", "Backspace", "Left").
class InputState {
public:
    void BeginFrame();

    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void Scroll(float delta) { scroll_ += delta; }
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    void AddCommand(InputCommand c) { commands_.push_back(std::move(c)); }
    // Text typed in this frame (UTF-8), for input fields.
    void AddText(const std::string& text) { text_ += text; }
    // The other mouse buttons: 1 right, 2 middle (button 0 is the pointer).
    void MouseButton(int button, bool pressed);

    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    Vector2 pointerPosition() const { return position_; }
    Vector2 pointerDelta() const { return position_ - lastPosition_; }
    float scroll() const { return scroll_; }
    bool key(const std::string& k) const { return held_.count(k) != 0; }
    bool keyDown(const std::string& k) const { return down_.count(k) != 0; }
    bool keyUp(const std::string& k) const { return up_.count(k) != 0; }
    const std::vector<InputCommand>& commands() const { return commands_; }
    const std::string& inputString() const { return text_; }
    bool mouseButton(int b) const { return b == 0 ? pointerHeld_ : (b >= 1 && b <= 2 && buttonsHeld_[b]); }
    bool mouseButtonDown(int b) const { return b == 0 ? pointerDown_ : (b >= 1 && b <= 2 && buttonsDown_[b]); }
    bool mouseButtonUp(int b) const { return b == 0 ? pointerUp_ : (b >= 1 && b <= 2 && buttonsUp_[b]); }

private:
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    Vector2 position_{}, lastPosition_{};
    float scroll_ = 0;
    std::set<std::string> held_, down_, up_;
    std::vector<InputCommand> commands_;
    std::string text_;
    bool buttonsHeld_[3]{}, buttonsDown_[3]{}, buttonsUp_[3]{};
};

// Something that feeds input each frame (a window's events, a script).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(int frame, InputState& state) = 0;
};

// Input read from text, one action a line: "<frame> <action> [args]"; "#" starts a comment.
// Pointer actions: "down x y", "move x y", "up x y" (screen pixels, origin bottom-left unless
// read with PointerY::FromTop; a coordinate that is not a finite number skips the line);
// "key NAME" presses a key in that frame and releases it in the next; "keydown NAME" and
// "keyup NAME" hold and release it; "scroll D" turns the wheel (positive away from the
// user); "text WORDS" types text. Any other action is passed on as a command.
class ScriptedInput : public InputSource {
public:
    struct Line {
        int frame = 0;
        InputCommand command;
    };
    // Where a pointer line's y counts from: the engine's bottom, or the top as screen pixels of
    // a window or a screenshot do (the form people write by hand).
    enum class PointerY { FromBottom, FromTop };
    // Lines that cannot be read are logged with their number and skipped.
    static std::unique_ptr<ScriptedInput> FromText(const std::string& text,
                                                   const std::string& origin = "input",
                                                   PointerY y = PointerY::FromBottom);
    static std::unique_ptr<ScriptedInput> FromFile(const std::string& path,
                                                   PointerY y = PointerY::FromBottom);

    void Poll(int frame, InputState& state) override;
    const std::vector<Line>& lines() const { return lines_; }

private:
    std::vector<Line> lines_;
    size_t next_ = 0;
    std::vector<std::string> releaseNext_;
    PointerY pointerY_ = PointerY::FromBottom;
};

// A touch as touch devices report it; on the desktop the pointer is the one touch.
enum class TouchPhase { Began, Moved, Stationary, Ended };
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Stationary;
};

// Static access to the current frame's input, as game components read it.
class Input {
public:
    static const InputState& state();
    static InputState& mutableState();
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector2 mousePosition();
    static bool GetKey(const std::string& key);
    static bool GetKeyDown(const std::string& key);
    static bool GetKeyUp(const std::string& key);
    // The platform's back key (Escape on the desktop).
    static bool BackPressed();
    // "Mouse X" / "Mouse Y": the pointer's movement this frame (a tenth of its pixels);
    // "Mouse ScrollWheel": the wheel (a tenth of its notches); "Horizontal" / "Vertical":
    // -1, 0 or 1 from the arrow keys and A/D, W/S. Unknown names give 0.
    static float GetAxis(const std::string& name);
    // Text typed this frame.
    static const std::string& inputString();
    // 1 while the pointer is down (and in the frame it is released), else 0.
    static int touchCount();
    static Touch GetTouch(int index);
};

}  // namespace engine
