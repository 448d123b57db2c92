#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

// One line of a font check list: a text key and its translation, the translation in light green.
class FontCheckerItem : public engine::Component {
public:
    engine::Handle<engine::Text> languageText;

    void Init(const std::string& key, const std::string& value);
    void Activate(bool active);
};
