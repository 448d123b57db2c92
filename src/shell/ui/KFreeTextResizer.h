#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Widens a box to its text, one authored width per character, corrected for the language
// (narrower Cyrillic, wider Chinese and Japanese), after the first frame's layout.
class KFreeTextResizer : public engine::Component {
public:
    engine::Handle<engine::RectTransform> resizableImage;
    engine::Handle<engine::Text> referenceText;
    float charWidth = 0;

    void Start() override;

    // The width per character in a language ("RU", "JA", ...).
    static float CorrectedCharWidth(float charWidth, const std::string& language);

private:
    engine::Routine ResizeAfterLayout();
};
