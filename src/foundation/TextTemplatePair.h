#pragma once

#include <string>

// An authored key and the name of the object template it stands for.
struct TextTemplatePair {
    std::string Key;
    std::string Template;  // a name for engine::Templates::Instantiate

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Template", Template);
    }
};
