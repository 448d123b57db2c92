/*
 * Sizes the box from a count of characters and a corrected width, not from measured glyphs.
 */
#include "shell/ui/KFreeTextResizer.h"

#include "foundation/KLocalization.h"

namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte Cyrillic
// letter counts once.
int32_t CharacterCount(const std::string& text) {
    int32_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

// The final 10 comes off in every language: 30 becomes 18 for "RU", 30 for "JA" and 20 for the
// others.
float KFreeTextResizer::CorrectedCharWidth(float width, const std::string& language) {
    if (language == "RU") width -= 2;
    if (language == "CH" || language == "CS" || language == "JA") width += 10;
    return width - 10;
}

void KFreeTextResizer::Start() {
    StartCoroutine(ResizeAfterLayout());
}

engine::Routine KFreeTextResizer::ResizeAfterLayout() {
    co_await engine::EndOfFrame();
    // Overwrites the authored width, so running the routine twice would correct it twice.
    charWidth = CorrectedCharWidth(charWidth, KLocalization::activeLanguage());
    engine::RectTransform* box = resizableImage.get();
    engine::Text* text = referenceText.get();
    if (!box || !text) co_return;
    // One width is added to those of the characters: 20 with 4 characters gives 20 + 80 = 100.
    box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                   charWidth + charWidth * static_cast<float>(CharacterCount(text->text())));
}
