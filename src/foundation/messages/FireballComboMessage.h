#pragma once

// The level controller made a fireball.
struct FireballComboMessage {};
