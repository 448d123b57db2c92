#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

// Localises the text label on its object when it first runs, and again when its key changes.
class KLocalizationElement : public engine::Component {
public:
    std::string localizedKey;
    // Also keys; their texts go before and after the main one.
    std::string textBefore;
    std::string textAfter;
    bool translateText = true;
    // Kept for the templates that set it; it changes no letters.
    bool uppercase = false;
    bool firstCharUpper = false;
    // The label on the same object. The engine's text label reads rich-text markup, so it serves
    // as the rich label; the plain one stays empty.
    engine::Handle<engine::Text> richTextLabel;
    engine::Handle<engine::Text> plainTextLabel;

    void Start() override;
    // An empty key does nothing; otherwise the key becomes localizedKey and the label is
    // translated again.
    void RefreshTranslation(const std::string& key);

private:
    void Translate();
};
