#pragma once

// The welcome-back gift for a player the backend reports as away long enough.
class WelcomeBack {
public:
    // With more than one passed level and the stored condition set: the reward popup (later
    // mode, granting as it shows) with an hour of infinite lives and half an hour of each
    // infinite pre-level booster; the condition is consumed and the backend told.
    static void CheckWelcomeBack();
};
