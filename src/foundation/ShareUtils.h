#pragma once

#include <string>

// Hands a file to the phone's share sheet.
class ShareUtils {
public:
    // Through a send intent in a chooser titled "Share Via"; offered as a picture whatever it is.
    static void AndroidShare(const std::string& path);
    static void IOSShare(const std::string& path);
};
