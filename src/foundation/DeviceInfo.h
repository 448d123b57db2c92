#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the device is: its id, its screen shape and its model.
class DeviceInfo {
public:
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
    static const std::string& DeviceModel();
    // Tests set the model name; nullopt goes back to the machine's.
    static void SetDeviceModelForTests(std::optional<std::string> model);

    // The aspect rule on its own, for any screen size.
    static float AspectRatioOf(int width, int height);
};
