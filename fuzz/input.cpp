// The scripted input of `marble --input` and `marble sim --input`.
#include <cmath>

#include "FuzzSupport.h"
#include "engine/Input.h"
#include "gameplay/KShooterScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    const std::string text(fuzz::Text(data, size));
    auto script = engine::ScriptedInput::FromText(text, "fuzz");
    FUZZ_EXPECT(script != nullptr, "a script is always made");
    // Stays 0 for a script without lines, so an action could then stand on frame 0 only.
    int last = 0;
    for (const auto& line : script->lines()) {
        FUZZ_EXPECT(line.frame >= 0, "frames count from 0");
        last = std::max(last, line.frame);
    }
    // Play it: every frame with a line, and the one after it for the key releases.
    engine::InputState state;
    int previous = -1;
    for (const auto& line : script->lines()) {
        for (int frame : {line.frame, line.frame + 1}) {
            // Keeps the frames strictly rising when lines share a frame or follow closely: lines
            // at 5, 5 and 6 poll frames 5, 6 and 7 once each.
            if (frame <= previous) continue;
            previous = frame;
            state.BeginFrame();
            script->Poll(frame, state);
            const engine::Vector2 at = state.pointerPosition();
            FUZZ_EXPECT(std::isfinite(at.x) && std::isfinite(at.y), "the pointer stays on the screen's plane");
        }
    }
    // The same text goes through a second reader. Its frames are held to the largest frame the
    // first reader found, so the two must agree on which lines count.
    for (const KShooterScript::Action& action : KShooterScript::ReadActions(text, "fuzz")) {
        FUZZ_EXPECT(std::isfinite(action.degrees), "an aim is a direction");
        FUZZ_EXPECT(action.frame >= 0 && action.frame <= last, "an action stands on a frame of the script");
    }
    return 0;
}
