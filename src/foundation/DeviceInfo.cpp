/*
 * Answers questions about the machine from the preferences store, the screen size, the system's
 * product name and the host name. The tablet and wide-screen tests both compare the rounded ratio
 * of AspectRatioOf, so their limits apply to two-decimal values. Test overrides for id and model
 * are looked at before the real values.
 */
#include "foundation/DeviceInfo.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"

namespace {

// While this holds a value, GetDeviceModel returns it instead of the machine's name.
std::optional<std::string>& ModelOverride() {
    static std::optional<std::string> model;
    return model;
}

// The maker's product name of the machine ("PC" when it tells none).
std::string MachineModel() {
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string model;
    std::getline(in, model);
    while (!model.empty() && std::isspace(static_cast<unsigned char>(model.back()))) model.pop_back();
    return model.empty() ? "PC" : model;
}

std::optional<std::string>& IdOverride() {
    static std::optional<std::string> id;
    return id;
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::string DeviceInfo::GetDeviceID() {
    if (IdOverride()) return *IdOverride();
    std::string id = engine::Prefs::GetString(kInstallDeviceIdKey);
    if (!id.empty()) return id;
    // 16 random bytes make 32 hexadecimal digits.
    id = engine::Crypto::ToHex(engine::Crypto::RandomBytes(16));
    engine::Prefs::SetString(kInstallDeviceIdKey, id);
    // Flushed at once: an id handed out must not change if the process dies before the next save.
    if (!engine::Prefs::Save()) engine::Log::Warning("The device id could not be saved yet");
    return id;
}

void DeviceInfo::SetDeviceIDForTests(std::optional<std::string> id) {
    IdOverride() = std::move(id);
}

std::string DeviceInfo::GetMd5Hash(std::string_view text) {
    return text.empty() ? std::string() : engine::Crypto::Md5Hex(text);
}

float DeviceInfo::AspectRatioOf(int width, int height) {
    // Sorting the sides makes the result the same in portrait and landscape.
    int longSide = std::max(width, height);
    int shortSide = std::min(width, height);
    // A side of 0 would otherwise be a division by zero.
    if (shortSide <= 0) return 0.0f;
    // Divided in single precision first: 1080 x 1932 must give 1.7888889f and round up to 1.79.
    float ratio = static_cast<float>(longSide) / static_cast<float>(shortSide);
    // The default rounding mode rounds halves to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 100.0) / 100.0);
}

float DeviceInfo::GetAspectRatio() {
    return AspectRatioOf(engine::Screen::width(), engine::Screen::height());
}

int DeviceInfo::GetActualWidth() {
    return std::max(engine::Screen::width(), engine::Screen::height());
}

int DeviceInfo::GetActualHeight() {
    return std::min(engine::Screen::width(), engine::Screen::height());
}

bool DeviceInfo::IsTablet() {
    // The ratio is already rounded, so 4:3 arrives as 1.33 and counts as a tablet.
    return GetAspectRatio() < 1.34f;
}

bool DeviceInfo::IsWideScreen() {
    // In rounded values this starts at 1.79: 1920 x 1080 gives 1.78 and is not wide, 1932 x 1080
    // gives 1.79 and is.
    return GetAspectRatio() > 1.7888889f;
}

const std::string& DeviceInfo::GetDeviceModel() {
    // Read from the system once, on the first call, even when an override is set.
    static const std::string machine = MachineModel();
    return ModelOverride() ? *ModelOverride() : machine;
}

void DeviceInfo::SetDeviceModelForTests(std::optional<std::string> model) {
    ModelOverride() = std::move(model);
}

bool DeviceInfo::ModelContains(std::string_view text) {
    // find would report a match for empty text in any model name, so blank text is turned away
    // first.
    if (IsBlank(text)) return false;
    return GetDeviceModel().find(text) != std::string::npos;
}

std::string DeviceInfo::GetDeviceName() {
    std::array<char, 256> name{};
    // The last byte is held back and stays zero, so the name is terminated even if the host name
    // fills the buffer.
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "localhost";
    return name.data();
}
