/*
 * Turns the command line into an Options in one pass from left to right, and returns an error text
 * at the first argument that does not fit. Fields set before the error keep their new values, so
 * the result is meant for use only when nothing is returned. Parse works on the text alone;
 * CheckFiles is a separate step that asks the disk about the input and screenshot paths. An option
 * given twice takes its last value.
 */
#include "Options.h"

#include <charconv>
#include <filesystem>

#include "foundation/PlatformInfo.h"

namespace {

// Succeeds only when the whole text is the number: "12" reads, "12x" and "" do not. Integers also
// refuse a leading space or plus sign. `out` may be changed even on failure ("12x" leaves 12 in
// it), so callers read into a local and copy it after the check.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // std::stod throws when there is no number or it is out of range, while from_chars below
        // reports both through its error code; the catch gives both kinds the same false.
        try {
            size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size();
        } catch (const std::exception&) {
            return false;
        }
    } else {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

// "WxH", each side from 64 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1280x720" gives 1280 and 720. A missing side is an empty text and a
    // second x stays in the height's text, so ParseNumber refuses both.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    // Written only once both sides have passed, so a refused size leaves the caller's width and
    // height as they were.
    width = w;
    height = h;
    return true;
}

}  // namespace

// One string joined from adjacent literals. Options and defaults are repeated here by hand, so a
// change in Parse or in the struct's defaults needs the same change in this text.
const char* Options::Usage() {
    return "usage: marble [levelinfo|sim|colorsort|widgets|dialogue|intro|returning-video|popup|liveops|leveltweak|startcheck] [options]\n"
           "  --headless          no window and no audio device\n"
           "  --frames N          run N frames, then quit cleanly\n"
           "  --frame-dt S        length of every frame in seconds (default 1/60)\n"
           "  --seed N            seed of every random draw of the run\n"
           "  --data DIR          folder of the store and the logs\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --input FILE        scripted input, '<frame> <action> [args]' a line\n"
           "  --level N           start in level N's scene (default: the start-up, then the title)\n"
           "  --debug             turn the game's debug switches on\n"
           "  --backend URL       the backend's base address (a stand-in: http://127.0.0.1:8080/)\n"
           "  --economy URL       the economy service's base address (default with --backend: its URL + economy/)\n"
           "  --monthly-pass URL  the monthly pass store's base address (default with --backend: its URL + monthlypass/)\n"
           "  --content-host URL  the content host's base address, for asset bundles and remote levels\n"
           "  --platform NAME     answer as desktop (default), web, android or ios\n"
           "  --window-size WxH   the window's size in pixels (default 540x960; 1280x720 for landscape)\n"
           "  --dialogue T:N      the story dialogue `dialogue` plays: arena, garden, start or end, and its number (default start:1)\n"
           "  --popup TYPE[:P;P]  the popup `popup` opens over a backdrop, with its parameters (3, true, [1,2], text)\n"
           "  --start N --end M   `leveltweak`: the levels from N up to M excluded\n"
           "  --list N,N          `leveltweak`: further levels (parts that are not numbers are skipped)\n"
           "  --change, --check   `leveltweak`: make the levels harder; check the treated files\n"
           "  --out DIR           `leveltweak`: the treated files' folder (default Assets/ModifiedLevels)\n"
           "  --chapters          `startcheck`: open every map part, then check the chapters popup\n";
}

std::optional<std::string> Options::Parse(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it again as an option. False when the option is the last argument.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Sets the flag and goes on, so a bad argument after --help still returns an error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--frames") {
            int n = 0;
            // The tests run in order and stop at the first failure: a value is there, it is a
            // number, it is in range. The other numeric options follow the same pattern. 0 frames
            // is accepted.
            if (!value(v) || !ParseNumber(v, n) || n < 0) return "--frames needs a whole number of frames";
            o.frames = n;
        } else if (a == "--frame-dt") {
            double s = 0;
            // Written as !(s > 0) because std::stod also reads "nan", for which s <= 0 would be
            // false. Infinity is refused by the upper limit of 10 seconds.
            if (!value(v) || !ParseNumber(v, s) || !(s > 0) || s > 10)
                return "--frame-dt needs seconds above 0";
            o.frameDt = s;
            // Tells a frame length given on the line from the default, even when both are 1/60.
            o.frameDtGiven = true;
        } else if (a == "--seed") {
            uint64_t s = 0;
            // Reads into an unsigned 64-bit value, so "-1" is refused and so is a number too large
            // for it. seedGiven then tells --seed 0 from no seed at all.
            if (!value(v) || !ParseNumber(v, s)) return "--seed needs a whole number";
            o.seed = s;
            o.seedGiven = true;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1) return "--level needs a level number from 1";
            o.level = n;
        } else if (a == "--data") {
            if (!value(o.dataDir) || o.dataDir.empty()) return "--data needs a folder";
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return "--screenshot needs a file name";
        } else if (a == "--input") {
            if (!value(o.input) || o.input.empty()) return "--input needs a file name";
        } else if (a == "--backend") {
            // The value goes straight into the field and is tested there, so a refused address
            // remains in `o` beside the error. The test covers the scheme at the front, in lower
            // case; the three address options below do the same.
            if (!value(o.backend) || !(o.backend.starts_with("http://") || o.backend.starts_with("https://")))
                return "--backend needs an http:// or https:// address";
        } else if (a == "--economy") {
            if (!value(o.economy) || !(o.economy.starts_with("http://") || o.economy.starts_with("https://")))
                return "--economy needs an http:// or https:// address";
        } else if (a == "--monthly-pass") {
            if (!value(o.monthlyPass) ||
                !(o.monthlyPass.starts_with("http://") || o.monthlyPass.starts_with("https://")))
                return "--monthly-pass needs an http:// or https:// address";
        } else if (a == "--content-host") {
            if (!value(o.contentHost) ||
                !(o.contentHost.starts_with("http://") || o.contentHost.starts_with("https://")))
                return "--content-host needs an http:// or https:// address";
        } else if (a == "--platform") {
            // ParsePlatform serves here just to check the name; the text itself is what is stored.
            if (!value(v) || !PlatformInfo::ParsePlatform(v)) return "--platform needs desktop, web, android or ios";
            o.platform = v;
        } else if (a == "--window-size") {
            if (!value(v) || !ParseSize(v, o.width, o.height))
                return "--window-size needs a width and a height in pixels, such as 1280x720";
        } else if (a == "--dialogue") {
            if (!value(o.dialogue) || o.dialogue.empty()) return "--dialogue needs a type and a number, such as start:1";
        } else if (a == "--popup") {
            // Only an empty value is refused here. The type and its parameters are read later by
            // PopupShowcaseRequest::Parse.
            if (!value(o.popup) || o.popup.empty()) return "--popup needs a popup type, such as PopupSpecialLevel:2";
        } else if (a == "--start" || a == "--end") {
            int n = 0;
            // One branch serves both ends of the range: `a` names the option in the error and then
            // picks the field to set.
            if (!value(v) || !ParseNumber(v, n)) return a + " needs a level number";
            (a == "--start" ? o.tweakStart : o.tweakEnd) = n;
        } else if (a == "--list") {
            // An empty list is accepted, unlike the empty names refused for the folders and files.
            if (!value(o.tweakList)) return "--list needs level numbers, such as 10,12";
        } else if (a == "--change") {
            o.tweakChange = true;
        } else if (a == "--check") {
            o.tweakCheck = true;
        } else if (a == "--out") {
            if (!value(o.tweakOut) || o.tweakOut.empty()) return "--out needs a folder";
        } else if (a == "--chapters") {
            o.chapters = true;
        } else if (!a.empty() && a[0] != '-' && o.command.empty() && i == 0) {
            // Taken only as the very first argument: "sim --frames 10" sets the command, while
            // "--frames 10 sim" ends in the unknown argument error. The word itself is not
            // compared with the known commands here.
            o.command = a;
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    return std::nullopt;
}

// Returns the first problem found, the input's before the screenshot's. A name that was not given
// is empty and is skipped.
std::optional<std::string> Options::CheckFiles() const {
    namespace fs = std::filesystem;
    // With an error code the filesystem calls do not throw; a query that fails counts as false, so
    // an input that cannot be looked up is reported as not existing.
    std::error_code ec;
    if (!input.empty()) {
        // The folder test comes first because a folder also exists and would pass the test below.
        if (fs::is_directory(input, ec)) return "--input '" + input + "' is a folder, not a file";
        if (!fs::exists(input, ec)) return "--input '" + input + "' does not exist";
    }
    if (!screenshot.empty()) {
        if (fs::is_directory(screenshot, ec))
            return "--screenshot '" + screenshot + "' is a folder, not a file";
        // The screenshot need not exist yet, but its folder must: "out/last.png" checks "out". A
        // bare "last.png" has an empty parent, meaning the working directory, and needs no check.
        const fs::path folder = fs::path(screenshot).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, ec))
            return "--screenshot '" + screenshot + "': the folder '" + folder.string() + "' does not exist";
    }
    return std::nullopt;
}
