#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of the `marble` executable.
struct Options {
    std::string command;  // empty: play; or a subcommand such as "levelinfo", "sim", "colorsort"
    bool headless = false;
    std::optional<int> frames;
    double frameDt = 1.0 / 60.0;
    bool frameDtGiven = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string screenshot;
    std::string input;
    std::optional<int> level;
    bool debug = false;
    std::string backend;
    // The economy service's base address; without it, the backend's followed by "economy/".
    std::string economy;
    // The monthly pass store's base address; without it, the backend's followed by "monthlypass/".
    std::string monthlyPass;
    // The content host's base address (remote levels lie under it).
    std::string contentHost;
    // The platform the game answers as: "desktop" (default), "web", "android" or "ios".
    std::string platform = "desktop";
    // The window's and the off-screen renderer's size in pixels.
    int width = 540;
    int height = 960;
    bool help = false;
    // The story dialogue the "dialogue" command plays: "start:1", "garden:3".
    std::string dialogue = "start:1";
    // The popup the "popup" command opens: a type and its parameters, "PopupSpecialLevel:2".
    std::string popup;
    // The "leveltweak" command: levels from `tweakStart` up to `tweakEnd` excluded, further ones in
    // `tweakList` ("10,12"), its two modes and its output folder.
    int tweakStart = 0;
    int tweakEnd = 0;
    std::string tweakList;
    bool tweakChange = false;
    bool tweakCheck = false;
    std::string tweakOut;
    // The "startcheck" command runs through the map parts and the chapters popup instead of the levels.
    bool chapters = false;

    // Returns an error text, or nothing when the arguments are good.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, Options& out);
    static const char* Usage();
    // The files named on the line: an error text when one cannot be what it is for (an input that
    // is a folder, a screenshot in a folder that does not exist).
    std::optional<std::string> CheckFiles() const;
};
