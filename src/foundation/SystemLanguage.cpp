/*
 * Maps locale names to SystemLanguage values and those values to their names.
 * CurrentSystemLanguage picks the environment variable and passes its text to
 * SystemLanguageFromLocale, which normalises it, splits it into language and region and looks the
 * language up. The region matters only for Chinese.
 */
#include "foundation/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    std::string name;
    // Drops the encoding and modifier, then lowers the case and unifies the separator: "pt-BR"
    // becomes "pt_br" and "de_DE.UTF-8" becomes "de_de". Without either mark, find_first_of gives
    // npos and the whole name is kept.
    for (char c : locale.substr(0, locale.find_first_of(".@"))) {
        name += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string language = name.substr(0, name.find('_'));
    std::string region = name.find('_') == std::string::npos ? "" : name.substr(name.find('_') + 1);
    // "C" and "POSIX" name no language, so they give Unknown rather than Other.
    if (language.empty() || language == "c" || language == "posix") return SystemLanguage::Unknown;
    if (language == "zh") {
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
            return SystemLanguage::ChineseTraditional;
        if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
        // A bare "zh", or a region not listed above, leaves the script open.
        return SystemLanguage::Chinese;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry kLanguages[] = {
        {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},   {"de", SystemLanguage::German},
        {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},  {"es", SystemLanguage::Spanish},
        {"tr", SystemLanguage::Turkish},
    };
    for (const Entry& e : kLanguages)
        if (language == e.code) return e.language;
    // A language was named, but the table has no entry for it.
    return SystemLanguage::Other;
}

SystemLanguage CurrentSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset. The first one with text decides
        // alone: LC_ALL=C gives Unknown even when LANG names a language.
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Other: return "Other";
        case SystemLanguage::Belarusian: return "Belarusian";
        case SystemLanguage::Danish: return "Danish";
        case SystemLanguage::Dutch: return "Dutch";
        case SystemLanguage::Indonesian: return "Indonesian";
        case SystemLanguage::SerboCroatian: return "SerboCroatian";
        case SystemLanguage::Swedish: return "Swedish";
        case SystemLanguage::Ukrainian: return "Ukrainian";
        // Leaves the switch for the shared return below, which also serves values outside the
        // enum.
        case SystemLanguage::Unknown: break;
    }
    return "Unknown";
}
