/*
 * Checks the two contexts sent along with analytics events, one for the device and one for the
 * event's place in its session. Facts are collected or filled in by hand, turned into a context
 * and built into JSON, and the tests then look at which keys are present, their order and their
 * values. The rules that work on plain values, such as the device category or the time zone, are
 * called directly, so phones can be checked on a desktop.
 */
#include <gtest/gtest.h>

#include "analytics/Constants.h"
#include "analytics/DeviceContext.h"
#include "analytics/DeviceFacts.h"
#include "analytics/EventContext.h"
#include "support/PlayerPrefsFixture.h"
#include "support/ManualTimeProvider.h"

namespace {

using FHAnalytics::DeviceContext;
using FHAnalytics::DeviceFacts;
using FHAnalytics::EventContext;
using Platform = DeviceContext::Platform;

// Gives the keys in the order in which the JSON object holds them. The expected lists are not
// sorted, with model before device_timezone, so they also pin the order in which the entries are
// added.
std::vector<std::string> Keys(const engine::Json& context) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : context["data"].items()) keys.push_back(key);
    return keys;
}

class DeviceContextTest : public testsupport::PlayerPrefsTest {};

// Runs on the real machine, so values that vary, such as memory and screen size, are checked only
// for being plausible. Anything with a fixed outcome is compared exactly.
TEST_F(DeviceContextTest, TheDesktopContextHasItsKeysInOrderAndLeavesOutWhatItCannotKnow) {
    testsupport::ManualTimeProvider clock;
    // Fixes the time zone, which would otherwise depend on the machine; two hours must come out as
    // "+02:00".
    clock.SetLocalOffset(engine::TimeSpan::FromHours(2));
    DeviceFacts facts = DeviceFacts::OfThisDevice(clock);
    const engine::Json context = facts.ToContext().Build();
    EXPECT_EQ(context["schema"], FHAnalytics::Constants::SCHEMA_DEVICE_CONTEXT());
    EXPECT_EQ(Keys(context), (std::vector<std::string>{"build_version", "cpu_type", "device_category", "device_id",
                                                       "device_language", "device_manufacturer", "model",
                                                       "device_timezone", "is_hacked", "os_version", "ram_size",
                                                       "screen_resolution"}));
    const engine::Json& data = context["data"];
    EXPECT_EQ(data["device_category"], "desktop");
    EXPECT_EQ(data["is_hacked"], "Unknown");
    EXPECT_EQ(data["device_timezone"], "+02:00");
    // The pointer size tells whether this is a 64-bit build. The expected value comes from the
    // same rule the context uses, so the literal check below is what pins the result on x86-64.
    EXPECT_EQ(data["cpu_type"], DeviceContext::CpuType(facts.processorDescription, sizeof(void*) == 8));
#if defined(__x86_64__)
    EXPECT_EQ(data["cpu_type"], "x86_64");
#endif
    EXPECT_GT(data["ram_size"].get<int>(), 0);
    EXPECT_NE(data["screen_resolution"].get<std::string>().find('x'), std::string::npos);
}

// On Android the size of the screen counts: 2048 by 1536 pixels have a diagonal of 2560, which at
// 264 dpi is about 9.7 inches and a tablet. At 1280 by 800 and 320 dpi it is about 4.7 inches, so
// the device is mobile in spite of its wide shape. On iOS the expected category goes with the
// model name.
TEST_F(DeviceContextTest, PhoneRulesByPlatform) {
    struct Case {
        Platform platform;
        const char* model;
        int width, height;
        float dpi;
        const char* category;
        const char* manufacturer;
    } cases[] = {
        {Platform::Android, "samsung SM-T510", 2048, 1536, 264, "tablet", "samsung"},
        {Platform::Android, "Pixel 7", 1080, 2340, 416, "mobile", "Pixel"},
        {Platform::Android, "Small Tab", 1280, 800, 320, "mobile", "Small"},  // ratio 1 but 4.7 inches
        {Platform::IOS, "iPad13,1", 2360, 1640, 264, "tablet", "Apple"},
        {Platform::IOS, "iPhone14,2", 1170, 2532, 460, "mobile", "Apple"},
        {Platform::IOS, "Mac14,2", 2560, 1664, 224, "desktop", "Mac14,2"},
        {Platform::Other, "", 1080, 1920, 96, "desktop", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(DeviceContext::DeviceCategory(c.platform, c.model, c.width, c.height, c.dpi), c.category);
        // The manufacturer depends on the model alone: the first word of it, Apple for iPad and
        // iPhone names, and Unknown for an empty one. "Mac14,2" has no space and is returned
        // whole.
        EXPECT_EQ(DeviceContext::DeviceManufacturer(c.model), c.manufacturer);
    }
    EXPECT_EQ(DeviceContext::CpuType("ARMv8 Processor rev 1 (v8l)", true), "ARM64");
    EXPECT_EQ(DeviceContext::CpuType("arm cortex", false), "ARM");
    // The flag outweighs the text: the description names x86_64, but with false the answer is the
    // 32-bit name.
    EXPECT_EQ(DeviceContext::CpuType("Intel(R) Core(TM) i7 x86_64", false), "x86");
    EXPECT_EQ(DeviceContext::DeviceLanguage("German"), "de");
    // Hebrew is expected under its older code "iw", not "he". Names that are not known, and
    // "Other", fall back to English.
    EXPECT_EQ(DeviceContext::DeviceLanguage("Hebrew"), "iw");
    EXPECT_EQ(DeviceContext::DeviceLanguage("ChineseTraditional"), "zh");
    EXPECT_EQ(DeviceContext::DeviceLanguage("Klingon"), "en");
    EXPECT_EQ(DeviceContext::DeviceLanguage("Other"), "en");
    EXPECT_EQ(DeviceContext::DeviceTimezone(120), "+02:00");
    // The offset is in minutes: 330 is 5 hours and 30 minutes, and the sign goes in front of both.
    // Zero takes a plus sign.
    EXPECT_EQ(DeviceContext::DeviceTimezone(-330), "-05:30");
    EXPECT_EQ(DeviceContext::DeviceTimezone(0), "+00:00");
}

// All three ids are filled in for each platform, so a missing key can only come from the platform
// rule and not from an empty value.
TEST_F(DeviceContextTest, TheAdvertisingIdsGoOnlyWithTheirPlatform) {
    struct Case {
        Platform platform;
        bool advertisingId, idfa, idfv;
    } cases[] = {
        {Platform::Android, true, false, false},
        {Platform::IOS, false, true, true},
        {Platform::Other, false, false, false},
    };
    for (const Case& c : cases) {
        DeviceFacts facts;
        facts.platform = c.platform;
        facts.advertisingId = "aaid";
        facts.idfa = "idfa";
        facts.idfv = "idfv";
        const engine::Json data = facts.ToContext().Build()["data"];
        EXPECT_EQ(data.contains("advertising_id"), c.advertisingId);
        EXPECT_EQ(data.contains("idfa"), c.idfa);
        EXPECT_EQ(data.contains("idfv"), c.idfv);
        // These keys must be missing on each of the three platforms.
        for (const char* never : {"campaign", "medium", "source"}) EXPECT_FALSE(data.contains(never)) << never;
    }
}

TEST_F(DeviceContextTest, TheEventContextKeepsItsOrderAndLeavesOutAnEmptyPreviousEvent) {
    // The empty previous name is passed on purpose: its key must be left out, not sent as an empty
    // text. The setter spelled SetSendboxMode fills the key sandbox_mode.
    const engine::Json first =
        EventContext().SetEventIndex(0).SetEventSessionIndex(1).SetPreviousEventName("").SetSendboxMode(true)
            .SetSessionID("s").SetSessionTimePassed(1.5f).Build();
    EXPECT_EQ(first["schema"], FHAnalytics::Constants::SCHEMA_EVENT_CONTEXT());
    EXPECT_EQ(Keys(first),
              (std::vector<std::string>{"event_index", "event_session_index", "sandbox_mode", "session_id",
                                        "session_time"}));
    const engine::Json second = EventContext().SetEventIndex(1).SetPreviousEventName("login").Build();
    EXPECT_EQ(second["data"]["previous_event"], "login");
    // 1.5 is exact in both float and double, so the comparison needs no tolerance.
    EXPECT_EQ(first["data"]["session_time"], 1.5);
}

}  // namespace
