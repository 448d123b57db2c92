#pragma once

#include <string>

// An authored key and the name of the object template it stands for.
struct TextTemplatePair {
    std::string Key;
    std::string Template;  // a name for engine::Templates::Instantiate
};
