/*
 * On Start, lets the label's text run past its width when the active language code is one of four;
 * without a label it does nothing.
 */
#include "foundation/LocalizationDisableWrappingAsia.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"

bool LocalizationDisableWrappingAsia::IsAsianLanguage(const std::string& code) {
    return code == "CH" || code == "CS" || code == "JA" || code == "KO";
}

void LocalizationDisableWrappingAsia::Start() {
    auto* label = gameObject().GetComponent<engine::Text>();
    if (label && IsAsianLanguage(KLocalization::activeLanguage()))
        label->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
}
