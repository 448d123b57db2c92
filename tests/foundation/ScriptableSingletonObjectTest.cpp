/*
 * Checks that a settings singleton still loads its one good asset when broken files lie beside it.
 * The fixture points the assets folder at a temporary directory, the test writes the files there,
 * and the first Instance() call searches them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "foundation/ScriptableSingletonObject.h"
#include "support/EngineFixture.h"

namespace {

namespace journey {
// Assets name this class in "$type" without its namespace.
class JourneySettings : public ScriptableSingletonObject<JourneySettings> {
public:
    int32_t firstStep = 0;
    std::string title = "default";
    template <class F>
    void JsonFields(F& f) {
        f.field("firstStep", firstStep);
        f.field("title", title);
    }
};
}  // namespace journey
using journey::JourneySettings;

class ScriptableSingletonObjectTest : public testsupport::EngineTest {
protected:
    // The reset drops an instance cached by an earlier test, so the next Instance() call has to
    // read from the temporary folder.
    ScriptableSingletonObjectTest() {
        previous_ = engine::Paths::AssetsFolder();
        engine::Paths::SetAssetsFolder(assets.str());
        JourneySettings::ResetForTests();
    }
    // Forgets the loaded instance before the old folder returns, so later tests do not see these
    // settings.
    ~ScriptableSingletonObjectTest() override {
        JourneySettings::ResetForTests();
        engine::Paths::SetAssetsFolder(previous_);
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = assets.path() / "Resources" / "ScriptableObjects" / relative;
        // An ofstream does not create missing folders and would silently write nothing.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    testsupport::TempDir assets;
    std::string previous_;
};

// One file is not JSON and the other holds text where an int32_t is expected. Each costs one error
// and neither stops the search.
TEST_F(ScriptableSingletonObjectTest, BrokenAssetsAreLoggedAndSkipped) {
    Write("Broken.json", "{ not json");
    Write("WrongType.json", R"({"$type": "JourneySettings", "firstStep": "four"})");
    Write("Journey.json", R"({"$type": "JourneySettings", "firstStep": 2})");
    JourneySettings* settings = JourneySettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->firstStep, 2);
    EXPECT_EQ(settings->title, "default") << "a missing member keeps its default";
    EXPECT_EQ(log.CountContaining("Broken", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("WrongType", engine::LogLevel::Error), 1);
}

}  // namespace
