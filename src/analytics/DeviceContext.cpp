/*
 * Turns raw device values into the texts and the JSON of the device context. The setters write
 * into data_ and return the object for chaining, and Build puts data_ under its schema address.
 * The static functions touch no object: they derive values that a caller then passes to the
 * setters.
 */
#include "analytics/DeviceContext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "analytics/Constants.h"

namespace FHAnalytics {

namespace {

// DeviceLanguage takes the first exact match, case included. The size is written out: a row added
// without raising 43 does not compile, and raising it without a row leaves an empty name that
// matches an empty language and returns an empty code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 43> kLanguages = {{
    {"Afrikaans", "af"},  {"Arabic", "ar"},     {"Basque", "eu"},     {"Belarusian", "by"},
    {"Bulgarian", "bg"},  {"Catalan", "ca"},    {"Chinese", "zh"},    {"Czech", "cs"},
    {"Danish", "da"},     {"Dutch", "nl"},      {"English", "en"},    {"Estonian", "et"},
    {"Faroese", "fo"},    {"Finnish", "fi"},    {"French", "fr"},     {"German", "de"},
    {"Greek", "el"},      {"Hebrew", "iw"},     {"Hungarian", "hu"},  {"Icelandic", "is"},
    {"Indonesian", "in"}, {"Italian", "it"},    {"Japanese", "ja"},   {"Korean", "ko"},
    {"Latvian", "lv"},    {"Lithuanian", "lt"}, {"Norwegian", "no"},  {"Polish", "pl"},
    {"Portuguese", "pt"}, {"Romanian", "ro"},   {"Russian", "ru"},    {"SerboCroatian", "sh"},
    {"Slovak", "sk"},     {"Slovenian", "sl"},  {"Spanish", "es"},    {"Swedish", "sv"},
    {"Thai", "th"},       {"Turkish", "tr"},    {"Ukrainian", "uk"},  {"Vietnamese", "vi"},
    {"ChineseSimplified", "zh"}, {"ChineseTraditional", "zh"}, {"Unknown", "en"},
}};

// Only the text is folded to upper case, so the needle must already be in capitals. The text is
// taken by value, which leaves the caller's string as it was.
bool ContainsIgnoringCase(std::string text, std::string_view needle) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text.find(needle) != std::string::npos;
}

}  // namespace

DeviceContext& DeviceContext::Text(const char* key, const std::string& value) {
    // An empty value does not clear the key: a text set earlier stays.
    if (!value.empty()) data_[key] = value;
    return *this;
}

DeviceContext& DeviceContext::SetRamSize(int32_t ramSize) {
    // Unlike the texts, a number is written even when it is 0.
    data_["ram_size"] = ramSize;
    return *this;
}

DeviceContext& DeviceContext::SetScreenResolution(int32_t width, int32_t height) {
    data_["screen_resolution"] = std::to_string(width) + "x" + std::to_string(height);
    return *this;
}

engine::Json DeviceContext::Build() const {
    return engine::Json{{Constants::SCHEMA, Constants::SCHEMA_DEVICE_CONTEXT()}, {Constants::DATA, data_}};
}

std::string DeviceContext::CpuType(const std::string& processorDescription, bool is64Bit) {
    // "ARM" may stand anywhere in the description; whatever lacks it, the empty text included,
    // counts as x86.
    if (ContainsIgnoringCase(processorDescription, "ARM")) return is64Bit ? "ARM64" : "ARM";
    return is64Bit ? "x86_64" : "x86";
}

std::string DeviceContext::DeviceCategory(Platform platform, const std::string& model, int32_t width,
                                          int32_t height, float dpi) {
    switch (platform) {
        case Platform::Android: {
            const int32_t longer = std::max(width, height);
            const int32_t shorter = std::min(width, height);
            // Keeps both divisions below from dividing by zero; an unknown size or density counts
            // as a phone.
            if (shorter <= 0 || dpi <= 0) return "mobile";
            const double inches = std::hypot(width / static_cast<double>(dpi), height / static_cast<double>(dpi));
            // The ratio is an integer division, so it passes only while the longer side is under
            // twice the shorter. 2560x1600 at 300 dpi gives ratio 1 and about 10.1 inches, a
            // tablet; 2400x1080 gives 2 and is a phone at any density.
            return longer / shorter < 2 && inches > 6.5 ? "tablet" : "mobile";
        }
        case Platform::IOS:
            if (model.find("iPhone") != std::string::npos) return "mobile";
            if (model.find("iPad") != std::string::npos) return "tablet";
            return "desktop";
        case Platform::Other:
            break;
    }
    return "desktop";
}

std::string DeviceContext::DeviceManufacturer(const std::string& model) {
    if (model.empty()) return "Unknown";
    if (model.starts_with("iPad") || model.starts_with("iPhone")) return "Apple";
    // With no space, find returns npos and substr keeps the whole model; "Acme X1" gives "Acme".
    return model.substr(0, model.find(' '));
}

std::string DeviceContext::DeviceLanguage(const std::string& systemLanguage) {
    for (const auto& [name, code] : kLanguages)
        if (systemLanguage == name) return std::string(code);
    return "en";
}

std::string DeviceContext::DeviceTimezone(int64_t offsetMinutes) {
    // The cap of 99:59 keeps the hours to two digits. The sign is read from the offset itself,
    // since the magnitude has lost it: -330 becomes 330, then 5 and 30, and prints as "-05:30".
    const int64_t magnitude = std::min<int64_t>(std::llabs(offsetMinutes), 99 * 60 + 59);
    char text[48];
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
                  static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
    return text;
}

}  // namespace FHAnalytics
