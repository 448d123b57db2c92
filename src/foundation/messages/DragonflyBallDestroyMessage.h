#pragma once

// A dragonfly marble was destroyed.
struct DragonflyBallDestroyMessage {};
