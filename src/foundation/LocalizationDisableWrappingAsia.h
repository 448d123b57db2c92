#pragma once

#include <string>

#include "engine/Component.h"

// Switches word wrapping off on its object's label in Chinese, Japanese and Korean, which have
// no spaces to wrap at.
class LocalizationDisableWrappingAsia : public engine::Component {
public:
    void Start() override;
    static bool IsAsianLanguage(const std::string& code);
};
