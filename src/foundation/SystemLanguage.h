#pragma once

#include <string_view>

// The language the operating system is set to, as the engine names it.
enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Other,
    Belarusian,
    Danish,
    Dutch,
    Indonesian,
    SerboCroatian,
    Swedish,
    Ukrainian,
};

// From a POSIX locale name ("de_DE.UTF-8", "zh_TW", "pt-BR", "C"): the language it names.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// The language's English name ("German"), as the engine spells it.
const char* SystemLanguageName(SystemLanguage language);
// The desktop's language, from LC_ALL, LC_MESSAGES, then LANG (the first one set).
SystemLanguage CurrentSystemLanguage();
