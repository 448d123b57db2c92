#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

// The texts of the player's language, by key. Loading the language tables is not here yet: until
// it is, the table is whatever was installed with SetTexts (tests install theirs).
class KLocalization {
public:
    // The text of `key`; the key itself when the table has no (or an empty) text. Backslash
    // sequences become the characters they stand for; `firstCharUpper` capitalises the first
    // letter of a text longer than one character.
    static std::string Get(std::string_view key, bool firstCharUpper = false);

    // Installs a whole table for a language, replacing the one loaded.
    static void SetTexts(std::string language, std::unordered_map<std::string, std::string> texts);
    static const std::string& activeLanguage();

    // Test mode: every found text reads as asterisks of its length.
    static inline bool testReplaceString = false;

private:
    struct Table {
        std::string activeLanguage = "EN";
        std::unordered_map<std::string, std::string> languageKeys;
    };
    static Table& table();
};
