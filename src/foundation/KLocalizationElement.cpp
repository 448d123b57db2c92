/*
 * Writes the localised text, and on a rich label the loaded font, to the label of its object.
 * Start and RefreshTranslation both go through Translate, which looks the label up when its handle
 * is empty and keeps it.
 */
#include "foundation/KLocalizationElement.h"

#include "engine/GameObject.h"
#include "foundation/KLocalization.h"

void KLocalizationElement::Start() {
    Translate();
}

void KLocalizationElement::RefreshTranslation(const std::string& key) {
    if (key.empty()) return;
    localizedKey = key;
    Translate();
}

void KLocalizationElement::Translate() {
    if (!richTextLabel) {
        if (auto* label = gameObject().GetComponent<engine::Text>())
            richTextLabel = label->handle<engine::Text>();
    }
    engine::Text* label = richTextLabel.get();
    if (!label) label = plainTextLabel.get();
    if (!label) return;
    if (translateText) {
        bool capitalise = !uppercase && firstCharUpper;
        // An empty before or after key reads as nothing: Get of an empty key is empty.
        label->SetText(KLocalization::Get(textBefore, capitalise) +
                       KLocalization::Get(localizedKey, capitalise) +
                       KLocalization::Get(textAfter, capitalise));
    }
    // Follows the text because richTextFont loads nothing itself, while Get brings in the table
    // and its font.
    if (label == richTextLabel.get()) {
        const std::string& font = KLocalization::richTextFont();
        if (!font.empty()) label->SetFont(font);
    }
}
