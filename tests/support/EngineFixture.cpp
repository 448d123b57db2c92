/*
 * Gives each test its own data folder and App, and takes both down again along with the templates
 * the test registered.
 */
#include "support/EngineFixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <unistd.h>

#include "engine/Templates.h"

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // Process id, clock and counter together keep folders apart between parallel test programs and
    // within one.
    path_ = std::filesystem::temp_directory_path() /
            ("marble-test-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() {
    engine::Log::SetConsoleEnabled(false);
    engine::Paths::SetDataFolder(data.str());
    app = std::make_unique<engine::App>();
    templatesBefore_ = engine::Templates::Names();
    // Sorted for the binary search in the destructor.
    std::sort(templatesBefore_.begin(), templatesBefore_.end());
}

EngineTest::~EngineTest() {
    // The App goes first, while its data folder and templates are still in place.
    app.reset();
    for (const std::string& name : engine::Templates::Names())
        if (!std::binary_search(templatesBefore_.begin(), templatesBefore_.end(), name))
            engine::Templates::Unregister(name);
    engine::Paths::SetDataFolder("");
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace testsupport
