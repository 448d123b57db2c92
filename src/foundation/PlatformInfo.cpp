#include "foundation/PlatformInfo.h"

#include <sys/utsname.h>

#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

// ISO 639-1 codes and the English names the backend reads.
constexpr std::array<std::pair<std::string_view, std::string_view>, 43> kLanguages = {{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},
    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sr", "Serbian"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
}};

// The locale the user asked for, in the order the C library reads them.
std::string_view LocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace

bool PlatformInfo::IsAndroid() {
    return false;
}

bool PlatformInfo::IsAmazonStore() {
    return false;
}

bool PlatformInfo::IsEditor() {
    return false;
}

std::string PlatformInfo::GetOperatingSystem() {
    utsname info{};
    if (uname(&info) != 0) return GetRuntimePlatform();
    return std::string(info.sysname) + " " + info.release + " " + info.machine;
}

std::string PlatformInfo::GetRuntimePlatform() {
#if defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Linux";
#endif
}

std::string PlatformInfo::GetSystemLanguage() {
    std::string_view locale = LocaleName();
    std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [iso, english] : kLanguages)
        if (code == iso) return std::string(english);
    // "C" and "POSIX" are the untranslated messages: English.
    if (code == "C" || code == "POSIX") return "English";
    return "Unknown";
}
