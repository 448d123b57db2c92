#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the device is: its id, its screen shape and its model.
class DeviceInfo {
public:
    // The device's id. The desktop has no telephony or hardware id to read; it uses a random id
    // made on the first call of an installation and kept in the store (32 hexadecimal digits).
    static std::string GetDeviceID();
    // 32 lower-case hexadecimal digits of the MD5 of the text's UTF-8 bytes; empty for empty text.
    static std::string GetMd5Hash(std::string_view text);
    // Stands in for the installation's id (nullopt: the stored one again).
    static void SetDeviceIDForTests(std::optional<std::string> id);
    // Where the store keeps the installation's id; the engine's own key, beside the game's.
    static constexpr const char* kInstallDeviceIdKey = "ENGINE_DEVICE_UNIQUE_ID";

    // Long screen side over short side, rounded to two decimals (ties to even).
    static float GetAspectRatio();
    // The longer and the shorter screen side in pixels.
    static int GetActualWidth();
    static int GetActualHeight();
    static bool IsTablet();
    static bool IsWideScreen();

    // False for empty or blank text; else whether the model name contains it (case-sensitive).
    static bool ModelContains(std::string_view text);
    // The model name of the machine the game runs on.
    static const std::string& GetDeviceModel();
    // The machine's host name, as a user-given device name.
    static std::string GetDeviceName();
    // The engine's name of the device kind.
    static std::string GetDeviceType() { return "Desktop"; }
    // Tests set the model name; nullopt goes back to the machine's.
    static void SetDeviceModelForTests(std::optional<std::string> model);

    // The aspect rule on its own, for any screen size.
    static float AspectRatioOf(int width, int height);
};
