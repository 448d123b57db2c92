/*
 * Turns a broken property into an abort of the process, and gives the game's loaders a private
 * resources folder to read from. A target calls Initialize first, writes its input through the one
 * ScratchAssets object, and holds a Scope while it loads, so that engine::Paths points at the
 * scratch folder until the Scope ends. Written files outlive the Scope and stay for the next
 * input, so a target overwrites its file before each load. A folder or file that cannot be written
 * ends in Fail too.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/Paths.h"
#include "shell/KDebug.h"

namespace fuzz {

void Fail(std::string_view property, std::string_view detail) {
    // The precision form is needed because a string_view need not end in a NUL.
    std::fprintf(stderr, "fuzz property failed: %.*s\n%.*s\n", static_cast<int>(property.size()),
                 property.data(), static_cast<int>(detail.size()), detail.data());
    std::fflush(stderr);
    std::abort();
}

void Initialize() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetConsoleEnabled(std::getenv("MARBLE_FUZZ_LOG") != nullptr);
    KDebug::isKumbaDebugActive = true;
}

LogCounter::LogCounter() {
    // The sink holds this object's address, so the destructor has to remove it before the
    // counter's memory goes away.
    token_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view) {
        if (level >= engine::LogLevel::Warning) ++problems_;
    });
}

LogCounter::~LogCounter() {
    engine::Log::RemoveSink(token_);
}

ScratchAssets& ScratchAssets::Get() {
    static ScratchAssets assets;
    return assets;
}

ScratchAssets::ScratchAssets() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // The process id keeps targets that run side by side out of each other's folder.
    folder_ = (base / ("marble-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder_ + "/Resources", ec);
    if (ec) Fail("the scratch assets folder can be made", folder_ + ": " + ec.message());
}

// A crash leaves the folder in the temporary folder, beside the input that made it.
ScratchAssets::~ScratchAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ScratchAssets::Write(const std::string& relative, std::string_view text) {
    const std::filesystem::path path = folder_ + "/Resources/" + relative;
    std::error_code ec;
    // The error code is not looked at here: without the folder the open fails, and the check after
    // the close reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the check, so that an error in flushing the buffered text shows in the
    // stream's state.
    out.close();
    if (!out) Fail("a scratch resource can be written", path.string());
}

void ScratchAssets::Remove(const std::string& relative) {
    std::error_code ignored;
    std::filesystem::remove(folder_ + "/Resources/" + relative, ignored);
}

// The old folder is stored before the body replaces it, so nested scopes unwind to the right one.
ScratchAssets::Scope::Scope() : previous_(engine::Paths::AssetsFolder()) {
    engine::Paths::SetAssetsFolder(Get().folder());
}

ScratchAssets::Scope::~Scope() {
    engine::Paths::SetAssetsFolder(previous_);
}

}  // namespace fuzz
