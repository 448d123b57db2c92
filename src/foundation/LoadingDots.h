#pragma once

#include <string>

#include "engine/Routine.h"
#include "engine/ui/Text.h"

// The "loading..." text: the word, then with ".", "..", "..." one interval apart, over and
// over, until the routine's host stops it or the text goes.
class LoadingDots {
public:
    static engine::Routine Animate(engine::Text& text, float intervalSeconds, std::string localizedString);
};
