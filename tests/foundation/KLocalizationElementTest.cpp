/*
 * Runs localization components on real labels and checks the text, font and wrapping they leave
 * behind. The fixture loads the English language, puts a few short texts over it and creates a
 * canvas. Tests then add a label, set the component's fields and run one frame, in which the
 * component does its work. The language is global, so it is reset on both sides of each test.
 */
#include <gtest/gtest.h>

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/KLocalizationElement.h"
#include "foundation/LocalizationDisableWrappingAsia.h"
#include "support/EngineFixture.h"

namespace {

class KLocalizationElementTest : public testsupport::EngineTest {
protected:
    KLocalizationElementTest() {
        KLocalization::ResetForTests();
        KLocalization::InitLanguage(std::string("EN"));  // the shipped table and font
        // Comes after InitLanguage so that these texts are the ones in force, while the font
        // loaded there stays.
        KLocalization::SetTexts("EN",
                                {{"play", "play now"}, {"pre", "["}, {"post", "]"}, {"other", "other text"}});
        canvas = engine::DefaultControls::CreateCanvas("Canvas");
    }
    ~KLocalizationElementTest() override { KLocalization::ResetForTests(); }

    // A label with the component on it; Start runs in the next frame.
    std::pair<engine::Text*, KLocalizationElement*> Label(const std::string& key) {
        auto* object = engine::DefaultControls::CreateText(canvas, "Label", "design text", 20);
        auto* element = object->AddComponent<KLocalizationElement>();
        element->localizedKey = key;
        return {object->GetComponent<engine::Text>(), element};
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(KLocalizationElementTest, TranslatesWhenItFirstRunsAndWithTheLabelsFont) {
    // The fields are set after the component is added but before the frame runs, so the first
    // translation already sees them.
    auto [label, element] = Label("play");
    // The prefix and suffix are keys as well, not literal text: pre is looked up and becomes an
    // opening bracket.
    element->textBefore = "pre";
    element->textAfter = "post";
    EXPECT_EQ(label->text(), "design text");
    Frames(1);
    EXPECT_EQ(label->text(), "[play now]");
    EXPECT_EQ(label->font(), KLocalization::kRichTextFont);
    EXPECT_EQ(KLocalization::richTextFont(), KLocalization::kRichTextFont);
}

// firstCharUpper has an effect only while uppercase is off. With uppercase set, the text is shown
// as it stands in the table, whichever way the other flag is.
TEST_F(KLocalizationElementTest, CapitalisationFlags) {
    struct Case {
        bool uppercase, firstCharUpper;
        const char* shown;
    } cases[] = {{false, false, "play now"},
                 {false, true, "Play now"},
                 {true, true, "play now"},
                 {true, false, "play now"}};
    for (const Case& c : cases) {
        auto [label, element] = Label("play");
        element->uppercase = c.uppercase;
        element->firstCharUpper = c.firstCharUpper;
        Frames(1);
        EXPECT_EQ(label->text(), c.shown) << c.uppercase << c.firstCharUpper;
    }
}

// An empty key means keep the current one, so the label still shows its old text. A new key is
// stored and applied within the call, with no frame needed.
TEST_F(KLocalizationElementTest, RefreshChangesTheKeyUnlessEmpty) {
    auto [label, element] = Label("play");
    Frames(1);
    element->RefreshTranslation("");
    EXPECT_EQ(label->text(), "play now");
    element->RefreshTranslation("other");
    EXPECT_EQ(element->localizedKey, "other");
    EXPECT_EQ(label->text(), "other text");
}

TEST_F(KLocalizationElementTest, WithoutTranslationOnlyTheFontIsSet) {
    auto [label, element] = Label("play");
    element->translateText = false;
    Frames(1);
    EXPECT_EQ(label->text(), "design text");
    EXPECT_EQ(label->font(), KLocalization::kRichTextFont);
}

// The object has no Text component. Both the first run and a later refresh have to cope with that
// without logging an error.
TEST_F(KLocalizationElementTest, NoLabelNoWork) {
    auto* element = engine::GameObject::Create("Bare")->AddComponent<KLocalizationElement>();
    element->localizedKey = "play";
    Frames(1);
    element->RefreshTranslation("other");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(KLocalizationElementTest, AsianLanguagesDoNotWrap) {
    struct Case {
        const char* code;
        bool wraps;
    } cases[] = {{"CH", false}, {"CS", false}, {"JA", false}, {"KO", false}, {"EN", true}, {"DE", true}};
    for (const Case& c : cases) {
        // Also makes this code the current language, so it has to come before the frame in which
        // the new component reads it.
        KLocalization::SetTexts(c.code, {});
        auto* object = engine::DefaultControls::CreateText(canvas, "Label", "text", 20);
        object->AddComponent<LocalizationDisableWrappingAsia>();
        Frames(1);
        EXPECT_EQ(object->GetComponent<engine::Text>()->horizontalOverflow() ==
                      engine::Text::HorizontalWrapMode::Wrap,
                  c.wraps)
            << c.code;
    }
}

// Follows the path from a system locale to a language code: Taiwan's locale ends in CH, which is
// also on the list of languages that do not wrap.
TEST_F(KLocalizationElementTest, TraditionalChineseSystemLoadsTheChineseCode) {
    EXPECT_EQ(KLocalization::LanguageCode(SystemLanguageFromLocale("zh_TW.UTF-8")), "CH");
    EXPECT_TRUE(LocalizationDisableWrappingAsia::IsAsianLanguage("CH"));
}

}  // namespace
