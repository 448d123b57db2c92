#pragma once

#include <optional>
#include <string>

// What the device is and the shape of its screen. On the desktop the unique identifier is derived from the machine's id
// (never sent as it is), or made once and kept in the data folder where the machine has none.
class DeviceInfo {
public:
    static std::string GetDeviceID();
    // 32 lower-case hexadecimal digits of the MD5 of the text's bytes; empty for empty text.
    static std::string GetMd5Hash(const std::string& text);

    static std::string GetDeviceModel();
    // The name the user gave the device; the host name on the desktop.
    static std::string GetDeviceName();
    // "Handheld", "Console", "Desktop" or "Unknown".
    static std::string GetDeviceType();

    // Long screen side over short side, rounded to 2 decimals, ties to even.
    static float GetAspectRatio();

    // Stands in for the platform's identifier (nothing: the platform's again).
    static void SetDeviceIDForTests(std::optional<std::string> id);
};
