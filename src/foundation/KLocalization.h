#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/SystemLanguage.h"

// The texts of the player's language, by key, from the text table "Languages/<code>/strings"
// shipped with the game, with single texts overridden by the remote settings
// ("loc_<code>_<key>"). The first read loads the system's language.
class KLocalization {
public:
    // The remote settings as the localisation reads them: the text of a key, nullopt when the
    // configuration does not have the key.
    using RemoteSettings = std::function<std::optional<std::string>(const std::string& key)>;

    // The text of `key`; the key itself when neither the table nor the remote settings have a
    // text for it. Backslash sequences become the characters they stand for; `firstCharUpper`
    // capitalises the first letter of a text longer than one character.
    static std::string Get(std::string_view key, bool firstCharUpper = false);
    // Get(key) wholly in upper case.
    static std::string GetWithCaps(std::string_view key);
    static std::string GetWithoutCaps(std::string_view key);

    // Loads the system's language, or `forceLanguage` (a code such as "DE") when given; a table
    // that is missing or broken falls back to English. A broken English table throws.
    static void InitLanguage(std::optional<std::string> forceLanguage = std::nullopt);
    // Loads one language's table; throws std::runtime_error when it is missing or not XML.
    // The code is the active language from the start, also when the load fails.
    static void LoadLanguage(const std::string& code);
    static void SetCurrentSystemLanguage(SystemLanguage language);
    // In the editor only: loads every shipped table once, so a broken one shows up early.
    static void TestLocalization();
    // The override source; the remote settings hand theirs over after every applied fetch.
    static void SetRemoteSettings(RemoteSettings remoteSettings);

    // The font family of localised labels, loaded with the table; empty when its file is missing
    // (labels then keep their own font).
    static const std::string& richTextFont();
    static constexpr const char* kRichTextFont = "Baloo2-Bold";

    // Installs a whole table for a language, replacing the one loaded (tests).
    static void SetTexts(std::string language, std::unordered_map<std::string, std::string> texts);
    static const std::string& activeLanguage();
    // "EN", "DE", ... for a system language; "EN" for every language without a table.
    static std::string LanguageCode(SystemLanguage language);
    // Nothing loaded, no overrides, test mode off: the state of a fresh start.
    static void ResetForTests();

    // Test mode: every found text reads as asterisks of its length.
    static inline bool testReplaceString = false;

private:
    struct Table {
        bool created = false;
        std::string activeLanguage = "EN";
        std::unordered_map<std::string, std::string> languageKeys;
        RemoteSettings remoteSettings;
        std::string richTextFont;
    };
    static Table& table();
    static Table& Instance();
    static void LoadRichTextFont(Table& t);
};
