// The map-art format: a tree of named nodes with their rectangles, pictures, tags and buttons;
// a broken file is refused whole, naming what is wrong.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "map/scene/MapArt.h"
#include "support/EngineFixture.h"

namespace {

using engine::Json;

// GoogleTest builds a new fixture for each test, and this initialiser runs after the EngineTest
// base is constructed, so a test begins with its own childless parent. The refusal test counts on
// that when it expects a childCount of 0.
class MapArtTest : public testsupport::EngineTest {
protected:
    engine::GameObject* parent = engine::GameObject::Create("Parent");
};

TEST_F(MapArtTest, NodesBecomeObjectsWithTheirRectanglesPicturesTagsAndButtons) {
    const Json art = Json::parse(R"({"format": "map-art", "version": 1, "name": "MapAddons9", "size": [900, 1200],
        "children": [
          {"name": "LvlButton3", "tag": "LevelButton", "pos": [220, 600], "z": 8, "size": [110, 110]},
          {"name": "Switch_0", "tag": "SwitchButton", "pos": [830, 600], "size": [96, 96], "shape": "rounded",
           "color": "#ff000080", "button": true,
           "children": [{"name": "Progress", "shape": "box", "fill": true}]}]})");
    // The result holds either the root object or an error text, so it is tested before it is
    // dereferenced, and the error is printed on failure.
    auto made = MapArt::Instantiate(art, parent);
    ASSERT_TRUE(made) << made.error();
    engine::GameObject* root = *made;
    EXPECT_EQ(root->name(), "MapAddons9");
    EXPECT_EQ(root->GetComponent<engine::RectTransform>()->pivot(), (engine::Vector2{0, 0}));
    EXPECT_EQ(root->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vector2{900, 1200}));
    engine::GameObject* slot = root->FindChild("LvlButton3");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->tag(), "LevelButton");
    EXPECT_EQ(slot->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{220, 600}));
    EXPECT_EQ(slot->transform().localPosition().z, 8);
    EXPECT_EQ(slot->GetComponent<engine::Image>(), nullptr) << "a node without a shape draws nothing";
    engine::GameObject* button = root->FindChild("Switch_0");
    auto* image = button->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // The last two of the eight hex digits are the alpha: 80 hex is 128, and 128 / 255 is about
    // 0.502. The tolerance absorbs float rounding.
    EXPECT_NEAR(image->color().a, 128 / 255.f, 1e-3);
    EXPECT_TRUE(image->raycastTarget());
    ASSERT_NE(button->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(button->GetComponent<engine::Button>()->targetGraphic(), image);
    auto* fill = button->FindChild("Progress")->GetComponent<engine::Image>();
    EXPECT_EQ(fill->type(), engine::Image::Type::Filled);
    // The art says "fill": true and gives no amount, so a filled picture has to begin empty.
    EXPECT_EQ(fill->fillAmount(), 0);
}

TEST_F(MapArtTest, ABrokenFileIsRefusedWholeNamingWhatIsWrong) {
    struct Case {
        const char* text;
        // A fragment looked up in the error text, so the wording around it may change as long as
        // the culprit is still named.
        const char* named;
    } cases[] = {
        {R"({"version": 1, "name": "A"})", "not a map-art file"},
        {R"({"format": "map-art", "version": 2, "name": "A"})", "version 2"},
        {R"({"format": "map-art", "version": 1, "name": "A", "children": [{"pos": [1, 2]}]})", "a node has no name"},
        {R"({"format": "map-art", "version": 1, "name": "A", "children": [{"name": "B", "pos": [1]}]})", "node 'B'"},
        {R"({"format": "map-art", "version": 1, "name": "A", "children": [{"name": "B", "color": "red"}]})", "color"},
        {R"({"format": "map-art", "version": 1, "name": "A", "children": [{"name": "B", "shape": "star"}]})", "shape"},
        {R"({"format": "map-art", "version": 1, "name": "A", "children": {"name": "B"}})", "children is a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The texts are valid JSON, so it is the art format that refuses them. They share one
        // parent, which lets the childCount below catch a leftover from any of the cases.
        auto made = MapArt::Instantiate(Json::parse(c.text), parent);
        ASSERT_FALSE(made);
        EXPECT_NE(made.error().find(c.named), std::string::npos) << made.error();
    }
    // A frame passes before the count, so nodes whose destruction waits for the end of a frame are
    // not mistaken for leftovers.
    Frames(1);
    EXPECT_EQ(parent->childCount(), 0) << "nothing is left behind";
    auto missing = MapArt::Load(MapArt::AddonsPath(77));
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("MapParts/Addons/MapAddons77"), std::string::npos);
}

TEST_F(MapArtTest, TheStandInForMissingArtHasAPinPerLevelAndItsSwitchButtons) {
    for (bool withBack : {false, true}) {
        auto made = MapArt::Instantiate(MapArt::FallbackAddons(15, withBack), parent);
        ASSERT_TRUE(made) << made.error();
        int slots = 0, switches = 0;
        for (const auto& child : (*made)->children()) {
            slots += child->tag() == "LevelButton";
            // The && chain stops at the first failure, so GetChild(0) is asked just of a child
            // that has the switch tag and a Button. A match adds 1 to the count.
            switches += child->tag() == "SwitchButton" && child->GetComponent<engine::Button>() &&
                        child->GetChild(0)->name() == "Progress";
        }
        EXPECT_EQ(slots, 15);
        EXPECT_EQ(switches, withBack ? 2 : 1);
    }
    auto ground = MapArt::Instantiate(MapArt::FallbackBackground({2000, 1200}), parent);
    ASSERT_TRUE(ground) << ground.error();
    EXPECT_EQ((*ground)->GetComponent<engine::RectTransform>()->rect().width, 2000);
}

}  // namespace
