#pragma once

#include <cstdint>
#include <string_view>

// The platform's in-app review request and the reading of the iOS version it would need. No
// build here has a review sheet, so the request does nothing and no flow calls it.
class KNativeReviewRequest {
public:
    // Two to four numbers; the parts not given are -1.
    struct Version {
        int32_t major = 0, minor = 0, build = -1, revision = -1;
        bool operator==(const Version&) const = default;
    };

    static void RequestReview() {}
    // The operating system's version, read from its description text.
    static Version iOSVersion();
    // Drops the text up to its first digit and reads the rest as the numbers of a version; any
    // failure (no digits, something after the numbers, too few or too many of them) gives 0.
    static Version ParseVersion(std::string_view description);
};
