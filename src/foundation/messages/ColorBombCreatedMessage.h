#pragma once

// The level controller made a colour bomb.
struct ColorBombCreatedMessage {};
