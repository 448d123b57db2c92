#include "foundation/DeviceInfo.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Screen.h"

namespace {

std::mutex gMutex;
std::optional<std::string> gTestId;
std::string gPlatformId;

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// An id made on the first run and kept beside the store, for machines without a machine id.
std::string KeptId() {
    std::filesystem::path file = std::filesystem::path(engine::Paths::DataFolder()) / "device_id";
    std::string id = FirstLine(file);
    if (!id.empty()) return id;
    id = engine::Crypto::Md5Hex(engine::Crypto::NewUuid());
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    if (!out) engine::Log::Warning("DeviceInfo: cannot keep the device id in " + file.string());
    return id;
}

std::string PlatformId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string machine = FirstLine(file);
        // Hashed with the game's name: the raw machine id is private to the machine.
        if (!machine.empty()) return engine::Crypto::Md5Hex("marble-device:" + machine);
    }
    return KeptId();
}

}  // namespace

std::string DeviceInfo::GetDeviceID() {
    std::lock_guard lock(gMutex);
    if (gTestId) return *gTestId;
    if (gPlatformId.empty()) gPlatformId = PlatformId();
    return gPlatformId;
}

std::string DeviceInfo::GetMd5Hash(const std::string& text) {
    if (text.empty()) return {};
    return engine::Crypto::Md5Hex(text);
}

std::string DeviceInfo::GetDeviceModel() {
    std::string model = FirstLine("/sys/class/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

std::string DeviceInfo::GetDeviceName() {
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "localhost";
    return name.data();
}

std::string DeviceInfo::GetDeviceType() { return "Desktop"; }

void DeviceInfo::SetDeviceIDForTests(std::optional<std::string> id) {
    std::lock_guard lock(gMutex);
    gTestId = std::move(id);
}

float DeviceInfo::GetAspectRatio() {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const float shortSide = std::min(width, height);
    if (shortSide <= 0) return 1.0f;
    const float ratio = std::max(width, height) / shortSide;
    // nearbyint rounds to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 100.0) / 100.0);
}
