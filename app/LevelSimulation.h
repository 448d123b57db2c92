#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Input.h"

namespace engine {
class PresentationBackend;
}

// One marble level run by the whole frame loop at a fixed frame length (fixed steps, frames,
// routines, clocks, input), with a fresh player, no backend and no window: the same run for the
// same level, seed and input. Used by `marble sim`, the level checker's bot, the golden logs and
// the benchmark. One at a time per process: the level's state is process-wide.
class LevelSimulation {
public:
    struct Settings {
        int32_t level = 1;
        uint64_t seed = 0;
        double frameDt = 1.0 / 60.0;
        // Draws every frame off-screen (for a screenshot); otherwise nothing is drawn.
        bool draw = false;
        int width = 540;
        int height = 960;
        // A data folder whose stored preferences the run starts from (copied: the folder is
        // left as it was); empty for a fresh player.
        std::string startData;
    };

    explicit LevelSimulation(Settings settings);
    ~LevelSimulation();
    LevelSimulation(const LevelSimulation&) = delete;
    LevelSimulation& operator=(const LevelSimulation&) = delete;

    // Scripted input in the scripted-input format, with the game actions aim, fire and swap.
    void AddInput(std::unique_ptr<engine::InputSource> input);
    // Opens the level; false when it cannot start, with the reason in StartError() and the log.
    bool Start();
    const std::string& StartError() const { return error_; }
    void Step();
    // Frames until the level ends or `frames` have run; the frames run.
    int Run(int frames);

    int frame() const { return frame_; }
    // The level has ended, its result is known and its result popup shown (or a few seconds
    // have passed without one).
    bool Ended() const { return settled_; }
    // "win" or "loss" once ended.
    const std::string& Result() const;
    int32_t Score() const;
    // The event log so far, a line per event: "<frame> <event>".
    const std::vector<std::string>& Log() const { return log_; }
    engine::App& app() { return *app_; }
    engine::PresentationBackend* view() { return view_; }

private:
    void Note(const std::string& line) { log_.push_back(line); }
    bool Refuse(const std::string& reason);
    void Watch();

    Settings settings_;
    std::filesystem::path data_;
    std::unique_ptr<engine::App> app_;
    engine::PresentationBackend* view_ = nullptr;
    std::vector<std::string> log_;
    std::string error_;
    std::optional<std::string> result_;
    int32_t lastScore_ = 0;
    std::string lastPopup_;
    int endFrame_ = 0;
    bool settled_ = false;
    int frame_ = 0;
    bool started_ = false;
};
