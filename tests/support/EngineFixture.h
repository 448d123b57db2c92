#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace testsupport {

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A fresh App on the manual clock, quiet console, log captured, data folder in a temp dir.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Runs frames of `dt` seconds each.
    void Frames(int count, double dt = 1.0 / 60.0) { app->RunFrames(count, dt); }
    // Runs frames until `done()` or `maxFrames`; returns whether it became true. Each frame
    // also lets a little real time pass, so work on other threads can finish.
    template <class F>
    bool RunUntil(F done, int maxFrames = 600, double dt = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app->Step(dt);
            if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // Runs frames, in real time, until `done()` or `timeout`: for work answered on other threads
    // (the network, a stand-in), which takes wall time rather than frames.
    template <class F>
    bool RunUntilReal(F done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    TempDir data;
    engine::LogCapture log;
    std::unique_ptr<engine::App> app;

private:
    // Templates a test registers go with it, so that a later test of the same program meets the
    // registry it would meet alone.
    std::vector<std::string> templatesBefore_;
};

}  // namespace testsupport
