#pragma once

// The level applied the rainbow-rush pre-level booster.
struct RainbowRushActivatedMessage {};
