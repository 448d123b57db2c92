#include "foundation/FrameRate.h"

#include "engine/App.h"

void FrameRate::Set() {
    // Vertical sync and the screen's sleep timeout are the window's: the desktop window never
    // syncs to the display and SDL keeps the screen awake while the game runs.
    if (engine::App::HasCurrent()) engine::App::Current().SetTargetFrameRate(kTargetFrameRate);
    UIRun();
}
