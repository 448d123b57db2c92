#include "map/hud/LivesText.h"

#include <algorithm>
#include <charconv>
#include <string>

void LivesText::Text(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (!text.empty() && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) value = 0;
    shown_ = std::clamp(value, 0, 10);
    if (engine::Image* image = amount.get(); image && static_cast<size_t>(shown_) < numbersArray.size())
        image->SetSprite(numbersArray[static_cast<size_t>(shown_)]);
    if (engine::Text* digit = label.get()) digit->SetText(std::to_string(shown_));
}
