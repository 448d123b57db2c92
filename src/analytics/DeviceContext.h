#pragma once

#include <cstdint>
#include <string>

#include "engine/JsonRecord.h"

namespace FHAnalytics {

// The maker's device context: what the device and the build are. Keys in the order they are
// set; a setter given the empty text adds nothing.
class DeviceContext {
public:
    DeviceContext& SetAdvertisingID(const std::string& value) { return Text("advertising_id", value); }
    DeviceContext& SetBuildVersion(const std::string& value) { return Text("build_version", value); }
    DeviceContext& SetCampaign(const std::string& value) { return Text("campaign", value); }
    DeviceContext& SetCpuType(const std::string& value) { return Text("cpu_type", value); }
    DeviceContext& SetDeviceCategory(const std::string& value) { return Text("device_category", value); }
    DeviceContext& SetDeviceId(const std::string& value) { return Text("device_id", value); }
    DeviceContext& SetDeviceLanguage(const std::string& value) { return Text("device_language", value); }
    DeviceContext& SetDeviceManufacturer(const std::string& value) { return Text("device_manufacturer", value); }
    DeviceContext& SetDeviceModel(const std::string& value) { return Text("model", value); }
    DeviceContext& SetDeviceTimezone(const std::string& value) { return Text("device_timezone", value); }
    DeviceContext& SetGpu(const std::string& value) { return Text("gpu", value); }
    DeviceContext& SetIDFA(const std::string& value) { return Text("idfa", value); }
    DeviceContext& SetIDFV(const std::string& value) { return Text("idfv", value); }
    DeviceContext& SetIsHacked(const std::string& value) { return Text("is_hacked", value); }
    DeviceContext& SetMedium(const std::string& value) { return Text("medium", value); }
    DeviceContext& SetOsVersion(const std::string& value) { return Text("os_version", value); }
    DeviceContext& SetRamSize(int32_t ramSize);
    DeviceContext& SetScreenResolution(int32_t width, int32_t height);
    DeviceContext& SetSource(const std::string& value) { return Text("source", value); }

    // {"schema": the device context's address, "data": the keys set}
    engine::Json Build() const;

    // The values of this Part's rules, by platform, for phones and the desktop alike.
    enum class Platform { Android, IOS, Other };
    static std::string CpuType(const std::string& processorDescription, bool is64Bit);
    static std::string DeviceCategory(Platform platform, const std::string& model, int32_t width, int32_t height,
                                      float dpi);
    static std::string DeviceManufacturer(const std::string& model);
    // Two letters by the English name of the system language; "en" for one outside the table.
    static std::string DeviceLanguage(const std::string& systemLanguage);
    // "+02:00", "-05:30", "+00:00"
    static std::string DeviceTimezone(int64_t offsetMinutes);

private:
    DeviceContext& Text(const char* key, const std::string& value);
    engine::Json data_ = engine::Json::object();
};

}  // namespace FHAnalytics
