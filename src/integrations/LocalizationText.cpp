/*
 * Builds a localized string by replacing each variable's key with its current value.
 */
#include "integrations/LocalizationText.h"

#include "foundation/KLocalization.h"

std::string LocalizationText::GetText() const {
    std::string text = KLocalization::GetWithoutCaps(localizationKey);
    for (const auto& variable : variables) {
        if (!variable || variable->textKey.empty()) continue;
        const std::string value = variable->GetVariableValue();
        // Resuming past the inserted value keeps a value containing its own key from looping
        // forever.
        for (size_t at = text.find(variable->textKey); at != std::string::npos;
             at = text.find(variable->textKey, at + value.size()))
            text.replace(at, variable->textKey.size(), value);
    }
    return text;
}
