#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

// The garden's screenshot and its sharing.
class KScreenshot {
public:
    static constexpr const char* kShareFile = "garden.png";

    // The last screenshot of the garden; none before one is taken.
    static inline std::shared_ptr<engine::Texture2D> finalScreenshot;

    // Writes the screenshot as garden.png in the data folder and hands it to the phone's share
    // sheet; this desktop has none. False when there is nothing to write or it cannot be written.
    static bool Share();
    static std::string SharePath();
};
