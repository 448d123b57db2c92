#pragma once

#include <string>

// An authored key and a text; inside skins the text is a localisation key.
struct TextTextPair {
    std::string Key{};
    std::string Text{};

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Text", Text);
    }
};
