/*
 * Turns device events and scripted lines into a snapshot of one frame's input, which game code
 * reads through static calls. The static queries share one InputState, where held keys and buttons
 * last until their release, while press and release marks, scroll, typed text and commands last a
 * single frame. BeginFrame therefore has to run before a frame's events are fed in, or it would
 * wipe them. A script is parsed, checked and sorted by frame once, then Poll replays the lines
 * that have come due into the state it is given.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Screen.h"

namespace engine {

// Held keys and buttons are left alone, so they stay down across frames until a release arrives.
// Copying position_ into lastPosition_ makes pointerDelta count from this call: if x was 100 here
// and the frame's moves end at 130, the delta is 30.
void InputState::BeginFrame() {
    pointerDown_ = pointerUp_ = false;
    lastPosition_ = position_;
    scroll_ = 0;
    down_.clear();
    up_.clear();
    commands_.clear();
    text_.clear();
    for (int b = 0; b < 3; ++b) buttonsDown_[b] = buttonsUp_[b] = false;
}

// Button 0 is refused because the pointer methods track it; the upper bound keeps the index inside
// the three-element arrays. Comparing with the held flag marks only real changes, so a repeated
// press gives no second "down". A press and release within one frame leave both marks set and the
// button not held.
void InputState::MouseButton(int button, bool pressed) {
    if (button <= 0 || button > 2) return;
    if (pressed && !buttonsHeld_[button]) buttonsDown_[button] = true;
    if (!pressed && buttonsHeld_[button]) buttonsUp_[button] = true;
    buttonsHeld_[button] = pressed;
}

void InputState::PointerDown(Vector2 screen) {
    position_ = screen;
    pointerDown_ = true;
    pointerHeld_ = true;
}

void InputState::PointerMove(Vector2 screen) { position_ = screen; }

void InputState::PointerUp(Vector2 screen) {
    position_ = screen;
    pointerUp_ = true;
    pointerHeld_ = false;
}

// The insert succeeds only for a key that was not held, so repeated key-down events from a key
// kept pressed do not count as new presses.
void InputState::KeyDown(const std::string& key) {
    if (held_.insert(key).second) down_.insert(key);
}

// A release of a key that was not held is ignored and leaves no "up" mark.
void InputState::KeyUp(const std::string& key) {
    if (held_.erase(key)) up_.insert(key);
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromText(const std::string& text, const std::string& origin,
                                                       PointerY y) {
    auto script = std::make_unique<ScriptedInput>();
    script->pointerY_ = y;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before anything can skip the line, so blank and comment lines are included and
        // warnings give the position in the text.
        ++number;
        // The cut is made before splitting into words, so '#' cannot be part of any argument, not
        // even of a "text" line.
        auto hash = raw.find('#');
        if (hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::string frameText;
        if (!(words >> frameText)) continue;
        Line line;
        try {
            size_t used = 0;
            // stoi stops at the first character that is no digit: "12abc" gives 12 with used = 2,
            // and the comparison with the length 5 rejects it. Words without a number and values
            // too large for int throw, and end in the same warning.
            line.frame = std::stoi(frameText, &used);
            if (used != frameText.size() || line.frame < 0) throw std::invalid_argument("frame");
        } catch (const std::exception&) {
            Log::Warning(origin + ":" + std::to_string(number) + ": '" + frameText + "' is not a frame number; line skipped");
            continue;
        }
        if (!(words >> line.command.action)) {
            Log::Warning(origin + ":" + std::to_string(number) + ": no action; line skipped");
            continue;
        }
        for (std::string arg; words >> arg;) line.command.args.push_back(arg);
        const auto& a = line.command.action;
        bool pointer = a == "down" || a == "move" || a == "up";
        if (pointer) {
            bool ok = line.command.args.size() == 2;
            // Poll converts these arguments again without a try block, so a word stof would throw
            // on has to be dropped here.
            try {
                // A pointer off every number line (nan, inf) would drag the aim to nowhere.
                if (ok)
                    ok = std::isfinite(std::stof(line.command.args[0])) &&
                         std::isfinite(std::stof(line.command.args[1]));
            } catch (const std::exception&) {
                ok = false;
            }
            if (!ok) {
                Log::Warning(origin + ":" + std::to_string(number) + ": '" + a +
                             "' needs x and y as finite numbers; line skipped");
                continue;
            }
        }
        // Poll reads args[0] of these actions unchecked, so exactly one argument must be present.
        if ((a == "key" || a == "keydown" || a == "keyup") && line.command.args.size() != 1) {
            Log::Warning(origin + ":" + std::to_string(number) + ": '" + a + "' needs a key name; line skipped");
            continue;
        }
        if (a == "scroll") {
            bool ok = line.command.args.size() == 1;
            try {
                if (ok) ok = std::isfinite(std::stof(line.command.args[0]));
            } catch (const std::exception&) {
                ok = false;
            }
            if (!ok) {
                Log::Warning(origin + ":" + std::to_string(number) + ": 'scroll' needs an amount; line skipped");
                continue;
            }
        }
        script->lines_.push_back(std::move(line));
    }
    // Lines may be written in any frame order, but Poll walks them with one forward index. The
    // sort has to be stable: a "down" and an "up" both on frame 10 must replay in the order they
    // were written.
    std::stable_sort(script->lines_.begin(), script->lines_.end(),
                     [](const Line& x, const Line& y) { return x.frame < y.frame; });
    return script;
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromFile(const std::string& path, PointerY y) {
    std::error_code ec;
    // Opening a folder as a file can succeed on some platforms and would then read as an empty
    // script, so it is caught first. With the error code overload a missing path does not throw;
    // it falls through to the open failure below.
    if (std::filesystem::is_directory(path, ec)) {
        Log::Error("Cannot read the input script '" + path + "': it is a folder");
        return nullptr;
    }
    std::ifstream file(path);
    if (!file) {
        Log::Error("Cannot read the input script '" + path + "'");
        return nullptr;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    return FromText(buffer.str(), path, y);
}

void ScriptedInput::Poll(int frame, InputState& state) {
    // Releases go first so that "key" lines for the same name on frames 5 and 6 both register. If
    // the key were still held, the second KeyDown would be ignored. In frame 6 the key then
    // reports both up and down.
    for (auto& k : releaseNext_) state.KeyUp(k);
    releaseNext_.clear();
    // Using <= rather than == catches up when frame numbers jump: a line for frame 7 still runs if
    // Poll goes from 6 to 9. next_ only moves forward, so a line is replayed once.
    while (next_ < lines_.size() && lines_[next_].frame <= frame) {
        const auto& c = lines_[next_++].command;
        if (c.action == "down" || c.action == "move" || c.action == "up") {
            Vector2 p{std::stof(c.args[0]), std::stof(c.args[1])};
            // Flipped at replay, so the height is the one in force at that moment: with a height
            // of 720, a y of 100 from the top becomes 620.
            if (pointerY_ == PointerY::FromTop) p.y = static_cast<float>(Screen::height()) - p.y;
            if (c.action == "down") state.PointerDown(p);
            else if (c.action == "move") state.PointerMove(p);
            else state.PointerUp(p);
        } else if (c.action == "key") {
            state.KeyDown(c.args[0]);
            releaseNext_.push_back(c.args[0]);
        } else if (c.action == "keydown") {
            state.KeyDown(c.args[0]);
        } else if (c.action == "keyup") {
            state.KeyUp(c.args[0]);
        } else if (c.action == "scroll") {
            state.Scroll(std::stof(c.args[0]));
        } else if (c.action == "text") {
            std::string typed;
            // The words were split at whitespace while parsing and are rejoined with single
            // spaces, so longer runs of spaces collapse to one.
            for (size_t i = 0; i < c.args.size(); ++i) typed += (i ? " " : "") + c.args[i];
            state.AddText(typed);
        } else {
            state.AddCommand(c);
        }
    }
}

namespace {
InputState& Global() {
    // Built on first use, so it does not depend on the initialisation order of other static
    // objects.
    static InputState s;
    return s;
}
}  // namespace

const InputState& Input::state() { return Global(); }
InputState& Input::mutableState() { return Global(); }
bool Input::GetMouseButtonDown(int button) { return Global().mouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return Global().mouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return Global().mouseButtonUp(button); }
Vector2 Input::mousePosition() { return Global().pointerPosition(); }
bool Input::GetKey(const std::string& key) { return Global().key(key); }
bool Input::GetKeyDown(const std::string& key) { return Global().keyDown(key); }
bool Input::GetKeyUp(const std::string& key) { return Global().keyUp(key); }
bool Input::BackPressed() { return Global().keyDown("Escape"); }

float Input::GetAxis(const std::string& name) {
    const auto& s = Global();
    // Two keys for the same direction count once and opposite directions cancel: Left with A gives
    // -1, Left with D gives 0.
    auto keys = [&](const char* minus1, const char* minus2, const char* plus1, const char* plus2) {
        float v = 0;
        if (s.key(minus1) || s.key(minus2)) v -= 1;
        if (s.key(plus1) || s.key(plus2)) v += 1;
        return v;
    };
    if (name == "Mouse X") return s.pointerDelta().x * 0.1f;
    if (name == "Mouse Y") return s.pointerDelta().y * 0.1f;
    if (name == "Mouse ScrollWheel") return s.scroll() * 0.1f;
    if (name == "Horizontal") return keys("Left", "A", "Right", "D");
    if (name == "Vertical") return keys("Down", "S", "Up", "W");
    return 0;
}

const std::string& Input::inputString() { return Global().inputString(); }

int Input::touchCount() {
    const auto& s = Global();
    // The release frame still counts as a touch; otherwise a caller that loops over touchCount
    // would not get to see the Ended phase.
    return s.pointerHeld() || s.pointerUp() ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const auto& s = Global();
    Touch t;
    // Without a matching touch the result is a default Touch whose phase is Stationary, which
    // looks like a resting finger; callers need touchCount to tell the two apart.
    if (index != 0 || touchCount() == 0) return t;
    t.position = s.pointerPosition();
    t.deltaPosition = s.pointerDelta();
    if (s.pointerDown()) {
        t.phase = TouchPhase::Began;
    } else if (s.pointerUp()) {
        t.phase = TouchPhase::Ended;
    } else {
        // The squared length is enough to tell movement from rest: a delta of (3, 4) gives 25, so
        // Moved.
        t.phase = t.deltaPosition.SqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    return t;
}

}  // namespace engine
