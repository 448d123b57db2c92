/*
 * Turns text keys into display strings, using one static table that holds the active language, its
 * texts, the override source and the label font. The first Get loads the system language through
 * InitLanguage, which falls back to English when a load throws. A load flattens each named string
 * element of the XML into the key map, then looks for the font. Get lays the remote override over
 * the table's text, resolves backslash sequences and may capitalise, using the UTF-8 helpers
 * below.
 */
#include "foundation/KLocalization.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/XmlDocument.h"
#include "engine/ui/Font.h"
#include "foundation/PlatformInfo.h"

namespace {

// The search resumes behind the inserted text, so a replacement is not scanned again and the loop
// ends even when `to` contains `from`. `from` must not be empty, since an empty pattern is found
// at every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Number of characters (code points) of UTF-8 text.
size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    // Continuation bytes look like 10xxxxxx, so counting the other bytes counts characters: the
    // bytes C3 A9 give 1.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Upper case of the lower-case letters of the scripts the game ships (Latin, Greek, Cyrillic);
// anything else is returned unchanged.
char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // 0xF7 is the division sign amid the letters; 0xFF stays out because its capital, U+0178, is
    // not 32 below it.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // Latin-1
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Capital and small letter are neighbours here. Mostly the small one is odd (0x101 to
        // 0x100), but in these two ranges it is even (0x13A to 0x139).
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;  // Latin Extended-A pairs
        return c;
    }
    // The final sigma, 0x3C2, is excluded because no letter is assigned 32 below it.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

// Decodes the code point at the start of `text`; `length` is its byte count (0 when the text
// does not start with well-formed UTF-8).
char32_t FirstCodePoint(std::string_view text, size_t& length) {
    // The length reports failure, not the returned 0, because a NUL character also decodes to 0
    // but with length 1.
    length = 0;
    if (text.empty()) return 0;
    auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char c = b(0);
    // The high bits of the first byte give the sequence length: 0xC3 shifted right by 5 is 6, so
    // two bytes. A stray continuation byte gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > text.size()) return 0;
    // Keeps the payload bits of the first byte; each further byte adds six. C3 A9 gives 3, then 3
    // * 64 + 0x29 = 0xE9.
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    length = n;
    return cp;
}

// The reverse of FirstCodePoint, with the size chosen by value: U+00C9 becomes C3 89.
std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Upper-cases the code points from `from` on; `count` of them at most. Bytes that are not
// well-formed UTF-8 are kept as they are.
std::string Upper(std::string_view text, size_t count = std::string::npos) {
    std::string out;
    size_t at = 0;
    for (size_t done = 0; at < text.size() && done < count; ++done) {
        size_t length = 0;
        char32_t cp = FirstCodePoint(text.substr(at), length);
        // A malformed byte is copied alone and counts as one towards `count`; stepping over it
        // keeps the loop moving.
        if (length == 0) {
            out += text[at++];
            continue;
        }
        out += Encode(ToUpper(cp));
        at += length;
    }
    out.append(text.substr(at));
    return out;
}

// All the text below an element, as the element's inner text. Walked without recursion, so a
// table nested a hundred thousand deep cannot exhaust the stack.
void AppendInnerText(const pugi::xml_node& node, std::string& out) {
    pugi::xml_node at = node.first_child();
    // Goes down to the first child where there is one, otherwise on to the next sibling, climbing
    // as far as needed to find one. This visits the text pieces in document order.
    while (at && at != node) {
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata) out += at.value();
        if (at.type() == pugi::node_element && at.first_child()) {
            at = at.first_child();
            continue;
        }
        while (at != node && !at.next_sibling()) at = at.parent();
        // Having climbed back to `node` means its subtree is done; its own siblings must not be
        // visited.
        if (at != node) at = at.next_sibling();
    }
}

}  // namespace

KLocalization::Table& KLocalization::table() {
    static Table t;
    return t;
}

KLocalization::Table& KLocalization::Instance() {
    Table& t = table();
    if (!t.created) {
        // Set before the load, so a load that throws is not repeated by every later read.
        t.created = true;
        InitLanguage(std::nullopt);
    }
    return t;
}

std::string KLocalization::LanguageCode(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseTraditional:
            return "CH";
        case SystemLanguage::ChineseSimplified:
            return "CS";
        case SystemLanguage::French:
            return "FR";
        case SystemLanguage::German:
            return "DE";
        case SystemLanguage::Italian:
            return "IT";
        case SystemLanguage::Japanese:
            return "JA";
        case SystemLanguage::Korean:
            return "KO";
        case SystemLanguage::Portuguese:
            return "PT";
        case SystemLanguage::Russian:
            return "RU";
        case SystemLanguage::Spanish:
            return "ES";
        case SystemLanguage::Turkish:
            return "TR";
        default:
            return "EN";
    }
}

// Changes only the code; the loaded texts stay until LoadLanguage replaces them.
void KLocalization::SetCurrentSystemLanguage(SystemLanguage language) {
    table().activeLanguage = LanguageCode(language);
}

void KLocalization::InitLanguage(std::optional<std::string> forceLanguage) {
    table().created = true;
    SystemLanguage language =
        PlatformInfo::IsFbPlatform() ? SystemLanguage::English : CurrentSystemLanguage();
    // Must come before the language is chosen: in the editor it overwrites the active language and
    // the loaded texts.
    TestLocalization();
    SetCurrentSystemLanguage(language);
    std::string code = forceLanguage ? *forceLanguage : table().activeLanguage;
    try {
        LoadLanguage(code);
    } catch (const std::exception& e) {
        engine::Log::Error("Language " + code + " could not be loaded, using English: " + e.what());
        // This also makes EN the active language, so remote overrides are looked up under the
        // language really shown.
        LoadLanguage("EN");
    }
}

void KLocalization::LoadLanguage(const std::string& code) {
    Table& t = table();
    t.created = true;
    t.activeLanguage = code;
    // Cleared before reading, so a failed load leaves no texts of the previous language under the
    // new code.
    t.languageKeys.clear();
    // The resource layer refuses a code that would lead out of the shipped folder.
    std::string path = "Languages/" + code + "/strings";
    auto text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error("text table " + path + ": " + text.error());
    auto document = engine::XmlDocument::Parse(*text);
    if (!document) throw std::runtime_error("text table " + path + ": " + document.error());
    auto entries = document->Root().Select("//string[@name]");
    if (!entries) throw std::runtime_error("text table " + path + ": " + entries.error());
    for (const engine::XmlNode& entry : *entries) {
        std::string inner;
        AppendInnerText(entry.raw(), inner);
        // The first entry of a key wins.
        t.languageKeys.emplace(entry.AttributeOr("name", ""), std::move(inner));
    }
    LoadRichTextFont(t);
}

void KLocalization::LoadRichTextFont(Table& t) {
    // A font once found is kept across language changes; a missing one is looked for again at each
    // load.
    if (!t.richTextFont.empty()) return;
    if (engine::Font::FileOf(kRichTextFont, engine::FontStyle::Normal).empty()) {
        engine::Log::Warning(std::string("The labels' font ") + kRichTextFont +
                             " is missing; labels keep theirs");
        return;
    }
    t.richTextFont = kRichTextFont;
}

const std::string& KLocalization::richTextFont() {
    return table().richTextFont;
}

void KLocalization::TestLocalization() {
    if (!PlatformInfo::IsEditor()) return;
    for (const char* code : {"EN", "RU", "ES", "FR", "DE", "PT", "IT", "TR", "CH", "JA", "KO", "CH", "CS"}) {
        // Caught per table, so one broken table does not stop the check of the rest.
        try {
            LoadLanguage(code);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Text table check: ") + e.what());
        }
    }
}

void KLocalization::SetRemoteSettings(RemoteSettings remoteSettings) {
    // The source is asked at each Get, so new overrides show without reloading the table.
    table().remoteSettings = std::move(remoteSettings);
}

void KLocalization::SetTexts(std::string language, std::unordered_map<std::string, std::string> texts) {
    // Keeps the next Get from loading the system language over these texts.
    table().created = true;
    table().activeLanguage = std::move(language);
    table().languageKeys = std::move(texts);
}

const std::string& KLocalization::activeLanguage() {
    // Does not trigger the first load, unlike Get.
    return table().activeLanguage;
}

void KLocalization::ResetForTests() {
    table() = Table{};
    testReplaceString = false;
}

std::string KLocalization::Get(std::string_view key, bool firstCharUpper) {
    Table& t = Instance();
    std::string name(key);
    std::optional<std::string> text;
    if (auto found = t.languageKeys.find(name); found != t.languageKeys.end()) text = found->second;
    if (t.remoteSettings) {
        // A remote text that is present wins, even an empty one.
        if (auto remote = t.remoteSettings("loc_" + t.activeLanguage + "_" + name)) text = std::move(remote);
    }
    std::string result;
    // An empty text counts as missing here, so an empty remote text hides the table's text and the
    // key itself is shown. Missing keys stay readable in test mode too.
    if (!text || text->empty())
        result = name;
    else if (testReplaceString)
        result = std::string(CharacterCount(*text), '*');
    else
        result = std::move(*text);
    // Doubled backslashes collapse first, and their result takes part in the next steps: two
    // backslashes and an n end as a line break.
    ReplaceAll(result, "\\\\", "\\");
    ReplaceAll(result, "\\N", "\n");
    ReplaceAll(result, "\\n", "\n");
    ReplaceAll(result, "\\'", "'");
    if (firstCharUpper && CharacterCount(result) > 1) result = Upper(result, 1);
    return result;
}

std::string KLocalization::GetWithCaps(std::string_view key) {
    // Only the result is upper-cased, since the key lookup is case-sensitive.
    return Upper(Get(key, false));
}

std::string KLocalization::GetWithoutCaps(std::string_view key) {
    return Get(key, false);
}
