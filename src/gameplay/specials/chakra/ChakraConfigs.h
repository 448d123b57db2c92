#pragma once

#include <cstdint>

// Tuning of the five shooters' powers. Each record is a member of the shooters' configuration,
// whose JSON keys are these property names; a key the remote text leaves out keeps its default.

// The fire ball of "Default".
struct ChakraDefaultConfig {
    float DestroyRadius = 2.5f;  // explosion radius, world units

    template <class F>
    void JsonFields(F& f) {
        f.field("DestroyRadius", DestroyRadius);
    }
    bool operator==(const ChakraDefaultConfig&) const = default;
};

// The ricochet ball of "Ricochet".
struct ChakraBounceConfig {
    int32_t BounceTimes = 5;      // hits before the ball ends
    float StartRange = 2.0f;      // explosion radius of the first hit
    float DecreasePerHit = 0.3f;  // radius lost after each hit

    template <class F>
    void JsonFields(F& f) {
        f.field("BounceTimes", BounceTimes);
        f.field("StartRange", StartRange);
        f.field("DecreasePerHit", DecreasePerHit);
    }
    bool operator==(const ChakraBounceConfig&) const = default;
};

// The defrost wave of "Defrost".
struct ChakraDefrostConfig {
    float DestroyingWidth = 2.0f;  // width of the strip along the aim

    template <class F>
    void JsonFields(F& f) {
        f.field("DestroyingWidth", DestroyingWidth);
    }
    bool operator==(const ChakraDefrostConfig&) const = default;
};

// The degummy wave of "Degummy".
struct ChakraDegummyConfig {
    float DestroyingWidth = 2.0f;  // width of the strip along the aim

    template <class F>
    void JsonFields(F& f) {
        f.field("DestroyingWidth", DestroyingWidth);
    }
    bool operator==(const ChakraDegummyConfig&) const = default;
};

// The bullet burst of "Gun".
struct ChakraGunConfig {
    int32_t BulletAmounts = 30;   // bullets per use
    float MinDelay = 0.0f;        // shortest pause between bullets, seconds
    float MaxDelay = 0.15f;       // longest pause between bullets, seconds
    float MaxSpreadAngle = 15.0f; // largest deviation from the aim line, degrees
    float BulletSpeed = 10.0f;    // world units per second

    template <class F>
    void JsonFields(F& f) {
        f.field("BulletAmounts", BulletAmounts);
        f.field("MinDelay", MinDelay);
        f.field("MaxDelay", MaxDelay);
        f.field("MaxSpreadAngle", MaxSpreadAngle);
        f.field("BulletSpeed", BulletSpeed);
    }
    bool operator==(const ChakraGunConfig&) const = default;
};
