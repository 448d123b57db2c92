#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A placeholder in a notification text, replaced by its value when the text is shown.
class LocalizationTextVariable {
public:
    explicit LocalizationTextVariable(std::string textKey) : textKey(std::move(textKey)) {}
    virtual ~LocalizationTextVariable() = default;
    // The placeholder as written in the text.
    std::string textKey;
    virtual std::string GetVariableValue() const = 0;
};

// One text a notification may show: a localisation key and its placeholders.
class LocalizationText {
public:
    LocalizationText() = default;
    // Implicit: a list of keys reads as a list of texts.
    LocalizationText(std::string key) : localizationKey(std::move(key)) {}  // NOLINT
    LocalizationText(const char* key) : localizationKey(key ? key : "") {}  // NOLINT

    std::string localizationKey;
    std::vector<std::shared_ptr<LocalizationTextVariable>> variables;

    // The key's text without a capitalised first letter (the key itself when missing), with
    // every placeholder replaced.
    std::string GetText() const;
};
