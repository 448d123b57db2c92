#pragma once

#include <functional>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KShooter.h"
#include "support/MarbleLevelFixture.h"

namespace testsupport {

// A marble level with a camera (100 pixels a unit on the 540 x 960 screen, centred on the
// origin) and the level's shooter built from its template with the default model, standing at
// (0, -2). The shooter has landed and the level has started unless a test says otherwise.
class ShooterTest : public MarbleLevelTest {
protected:
    ShooterTest();
    ~ShooterTest() override;

    // Changes the input of the next frame, then runs it.
    void NextFrame(std::function<void(engine::InputState&)> change);
    void Click(engine::Vector2 screen);
    // The screen point of a world point.
    static engine::Vector2 Screen(engine::Vector3 world);

    KShooter* shooter = nullptr;
    InnerShooter* inner = nullptr;

private:
    std::function<void(engine::InputState&)>* pending_ = nullptr;
};

}  // namespace testsupport
