/*
 * Keeps the remote configuration as a table of texts and turns entries into typed values on
 * request. Each typed getter goes through GetValue, which looks up the key and lower-cases the
 * text, and then through the matching parser; a text that doesn't parse gives false or 0. Nothing
 * parsed is stored, so a change made through RemoteVars shows in the next read. The parsers write
 * their output only on success.
 */
#include "foundation/ABTestingController.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "foundation/PlatformInfo.h"

namespace {

std::map<std::string, std::string> InitialVars() {
    return {{"MatchmSegOverride", "false"}, {"UxUiAll", "false"}, {"IntegrationTest", "Doesn't work"}};
}

std::string_view Trim(std::string_view text) {
    // isspace is undefined for most negative values, which a plain char can hold, hence the cast.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

struct ABTestingController::State {
    std::map<std::string, std::string> remoteVars = InitialVars();
    bool initFinished = false;
};

ABTestingController::State& ABTestingController::state() {
    // Built on first use, so code that runs during static initialisation can already read the
    // defaults.
    static State s;
    return s;
}

std::map<std::string, std::string>& ABTestingController::RemoteVars() {
    return state().remoteVars;
}

bool ABTestingController::InitFinished() {
    return state().initFinished || !(PlatformInfo::IsAndroid() || PlatformInfo::IsIOS());
}

void ABTestingController::SetInitFinished(bool finished) {
    state().initFinished = finished;
}

void ABTestingController::ResetForTests() {
    // Assigns into the existing object, so a reference taken from RemoteVars stays valid and sees
    // the defaults.
    state() = State{};
}

std::string ABTestingController::GetValue(ABTestingVariable variable) {
    const auto& vars = state().remoteVars;
    auto found = vars.find(std::string(ABTestingVariableName(variable)));
    return found == vars.end() ? std::string() : Lower(found->second);
}

bool ABTestingController::GetBoolValue(ABTestingVariable variable) {
    bool value = false;
    return ParseBool(GetValue(variable), value) && value;
}

float ABTestingController::GetFloatValue(ABTestingVariable variable) {
    float value = 0;
    return ParseFloat(GetValue(variable), value) ? value : 0.0f;
}

int32_t ABTestingController::GetIntValue(ABTestingVariable variable) {
    int32_t value = 0;
    return ParseInt(GetValue(variable), value) ? value : 0;
}

bool ABTestingController::ParseBool(const std::string& text, bool& value) {
    std::string word = Lower(Trim(text));
    if (word == "true") return value = true, true;
    if (word == "false") return value = false, true;
    return false;
}

bool ABTestingController::ParseInt(const std::string& text, int32_t& value) {
    std::string_view digits = Trim(text);
    // from_chars accepts a leading minus but no plus, so one plus is taken off first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return false;
    int32_t parsed = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // The whole text has to be used up: "12px" and "1.5" fail here, as does "3000000000", which
    // doesn't fit 32 bits.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    value = parsed;
    return true;
}

bool ABTestingController::ParseFloat(const std::string& text, float& value) {
    std::string_view number = Trim(text);
    bool negative = false;
    // The sign is taken off first so that "-Infinity" matches the word below; a second sign fails
    // the digit check later.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    std::string lowered = Lower(number);
    if (lowered == "infinity") return value = negative ? -INFINITY : INFINITY, true;
    if (lowered == "nan") return value = NAN, true;
    // Group separators may stand in the integer part only; the invariant form uses ",".
    std::string plain;
    bool inFraction = false;
    for (char c : number) {
        if (c == '.' || c == 'e' || c == 'E') inFraction = true;
        // Turns "1,000.5" into "1000.5". A comma at the front or after the point stays in and
        // makes the parse fail, as in "1.0,5".
        if (c == ',' && !inFraction && !plain.empty()) continue;
        plain += c;
    }
    if (plain.empty() || !(std::isdigit(static_cast<unsigned char>(plain.front())) || plain.front() == '.'))
        return false;
    double parsed = 0;
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
    if (end != plain.data() + plain.size()) return false;
    if (error == std::errc::result_out_of_range) {
        // Beyond even double: a negative exponent means too small, anything else too large.
        bool tiny = plain.find("e-") != std::string::npos || plain.find("E-") != std::string::npos ||
                    plain.find_first_of("123456789") > plain.find('.');
        parsed = tiny ? 0.0 : INFINITY;
    } else if (error != std::errc()) {
        return false;
    }
    // Too large for a float becomes infinity, as the platform's parser answers.
    if (std::fabs(parsed) > 3.4028234663852886e38) parsed = INFINITY;
    // The sign goes back on last, so it also reaches infinity: "-1e39" gives minus infinity.
    value = static_cast<float>(negative ? -parsed : parsed);
    return true;
}
