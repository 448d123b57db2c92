/*
 * Reads a dotted version number out of the operating system's description, one number per turn of
 * the loop, and gives all zeros when the text does not fit.
 */
#include "shell/popups/KNativeReviewRequest.h"

#include <charconv>
#include <optional>
#include <vector>

#include "foundation/PlatformInfo.h"

KNativeReviewRequest::Version KNativeReviewRequest::iOSVersion() {
    return ParseVersion(PlatformInfo::GetOperatingSystem());
}

KNativeReviewRequest::Version KNativeReviewRequest::ParseVersion(std::string_view description) {
    const Version zero{};
    const size_t first = description.find_first_of("0123456789");
    if (first == std::string_view::npos) return zero;
    std::string_view rest = description.substr(first);
    std::vector<int32_t> parts;
    const char* at = rest.data();
    const char* end = rest.data() + rest.size();
    for (;;) {
        int32_t value = 0;
        auto [next, error] = std::from_chars(at, end, value);
        // A trailing dot leaves no digits to read and fails here, as does a number too large for
        // int32_t. The sign test is needed because from_chars accepts a minus.
        if (error != std::errc() || next == at || value < 0) return zero;
        parts.push_back(value);
        at = next;
        if (at == end) break;
        if (*at != '.') return zero;
        ++at;
    }
    // "OS 3.2.1" has three parts and gives 3, 2, 1 with revision left at -1; a lone "3" is
    // refused.
    if (parts.size() < 2 || parts.size() > 4) return zero;
    Version version;
    version.major = parts[0];
    version.minor = parts[1];
    if (parts.size() > 2) version.build = parts[2];
    if (parts.size() > 3) version.revision = parts[3];
    return version;
}
