#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

// The marble level's pictures, painted in code so the game needs no art files: shaded marbles
// with a pattern per special kind, their shadows, the power-up icons, the hole mouths and the
// path's band. Every picture is made once and cached by name; the same name always gives the
// same pixels.
class MarbleArt {
public:
    // What is painted over a marble's base colour.
    enum class Pattern {
        Plain,
        Pearl,     // pale, with a mother-of-pearl sheen
        Speckled,  // stone
        Cracks,    // lava
        Facets,    // gem
        Skull,
        Star,     // light ball, fire ball
        Bolt,     // thunder
        Spikes,   // mine
        Rainbow,  // colour bomb, colour changer
        Swirl,    // chakra kinds
        Stripes,  // firework
        Wings,    // dragonfly
        Arrow,    // rewind
        Dot,      // any kind without a look of its own
    };

    // A marble one diameter (0.64 world units) across.
    static engine::SpritePtr Marble(const std::string& name, engine::Color base, Pattern pattern,
                                    engine::Color accent);
    // A soft shadow a little larger than a marble, tinted towards the marble's colour.
    static engine::SpritePtr Shadow(const std::string& name, engine::Color tint);
    // Power-up icons drawn over a marble: "reverse", "slow", "stop", "plus5"; also "firefly".
    static engine::SpritePtr Icon(const std::string& name);
    // The HUD's pictures, in their own colours on a clear ground: "star_full", "star_empty",
    // "target", "clock", "pause", "dragonfly", "boss", "lock", "bolt", "storm", "bomb",
    // "rainbow", "plus", "cross"; the lucky charms "charm_clover", "charm_gold_clover",
    // "charm_horseshoe", "charm_ladybug", "charm_easter"; the shooter currency "gem". An unknown
    // name gives a plain disc.
    static engine::SpritePtr HudIcon(const std::string& name);
    // A hole mouth: a dark pit inside a rim of the given colour.
    static engine::SpritePtr HoleMouth(const std::string& name, engine::Color rim);
    // The band the marbles roll in: dark edges, a lighter groove (across v).
    static std::shared_ptr<engine::Texture2D> PathBand();
    // The board under the paths: a soft vignette of the colour.
    static engine::SpritePtr Board(engine::Color colour);

    static void ClearCache();

    // Pixels per unit of every marble picture: 64 pixels make one diameter.
    static constexpr int kMarblePixels = 64;
    static constexpr float kPixelsPerUnit = 100;
};
