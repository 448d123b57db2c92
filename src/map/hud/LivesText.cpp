/*
 * Turns a text into a number from 0 to 10 and shows it as a picture and, where there is a label,
 * as text.
 */
#include "map/hud/LivesText.h"

#include <algorithm>
#include <charconv>
#include <string>

void LivesText::Text(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus but no plus, so a leading plus is stepped over.
    if (!text.empty() && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // Left-over characters are tested first, so 12abc gives 0. Empty text has none left over and
    // gets its 0 from the last branch.
    if (end != last)
        value = 0;
    else if (error == std::errc::result_out_of_range)
        value = text.front() == '-' ? 0 : 10;  // a number too long for an int still reads as large
    else if (error != std::errc())
        value = 0;
    shown_ = std::clamp(value, 0, 10);
    if (engine::Image* image = amount.get(); image && static_cast<size_t>(shown_) < numbersArray.size())
        image->SetSprite(numbersArray[static_cast<size_t>(shown_)]);
    if (engine::Text* digit = label.get()) digit->SetText(std::to_string(shown_));
}

std::vector<engine::SpritePtr> LivesText::ShippedNumbers() {
    std::vector<engine::SpritePtr> numbers;
    for (int n = 0; n <= 10; ++n) numbers.push_back(engine::Sprite::Load("Resources/Sprites/Lives/Lives" + std::to_string(n)));
    return numbers;
}

engine::SpritePtr LivesText::ShippedInfinity() {
    return engine::Sprite::Load("Resources/Sprites/Lives/LivesInfinity");
}
