#pragma once

// A pre-level booster button toggled its booster.
struct PLBActivatedMessage {};
