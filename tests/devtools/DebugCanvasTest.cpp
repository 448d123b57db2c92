// The debug panel's tree and pages, built from fixture menus at the panel's twenty paths.
#include "devtools/DebugCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "support/DebugSwitch.h"
#include "support/EngineFixture.h"

namespace {

using MenuType = DebugCanvas::MenuType;
// The elements of the open page are direct children of this object and carry their label as object
// name, so a label appended to this path finds one.
constexpr const char* kContent = "DebugCanvas/Panel/Page/Viewport/Content";

// A fixture menu: its path and items are set per instance through a maker.
struct FixtureMenu : IDebugMenu {
    std::string path;
    DebugItemList items;
    std::string Path() const override { return path; }
    DebugItemList CreateItems() override { return items; }
};

// An empty scene list means the button applies in every scene.
DebugItemList OneButton(const std::string& label, std::vector<std::string> scenes = {}) {
    return {std::make_shared<DebugButtonData>(label, [] {}, std::nullopt, std::move(scenes))};
}

MenuType Menu(const std::string& className, const std::string& path, std::function<DebugItemList()> items = {}) {
    // Without items of its own a menu gets one button naming its path, "Item of LiveOps/Events"
    // for example, and "Item of root" for the empty path. This lets a test see from the labels
    // alone which page is open.
    if (!items) items = [path] { return OneButton("Item of " + (path.empty() ? std::string("root") : path)); };
    // The items are made when the panel calls the maker, not when Menu() is called, and the switch
    // test at the end relies on that. Path and item function are captured by value because the
    // maker outlives this call. All fixture menus share one type index, so only the class name
    // tells them apart.
    return MenuType{className, std::type_index(typeid(FixtureMenu)), false, [path, items] {
                        auto menu = std::make_unique<FixtureMenu>();
                        menu->path = path;
                        menu->items = items();
                        return std::unique_ptr<IDebugMenu>(std::move(menu));
                    }};
}

// The panel's menus, in the order of its table.
std::vector<MenuType> TwentyMenus() {
    // Several children stand before their parents, such as "LiveOps/Events/Color Chase" before
    // "LiveOps/Events", and the root comes eleventh. The tree therefore cannot be linked by simply
    // going down the list and expecting each parent to be there.
    return {Menu("AnalyticsDebugMenu", "Utils/Analytics"),
            Menu("ArenaChallengeDebugMenu", "LiveOps/Events/Arena&Challenge"),
            Menu("BalancyDebugMenu", "Balancy"),
            Menu("ChainOfferDebugMenu", "LiveOps/Offers/Chain Offer"),
            Menu("ColorChaseDebugMenu", "LiveOps/Events/Color Chase"),
            Menu("EconomyDebugCategoryData", "Economy"),
            Menu("EventsDebugMenu", "LiveOps/Events"),
            Menu("GameplayDebugMenu", "Bombs & Chakra"),
            Menu("LevelCrusherDebugMenu", "LiveOps/Offers/Level Crusher"),
            Menu("LiveOpsDebugMenu", "LiveOps"),
            Menu("MainDebugMenu", ""),
            Menu("OffersDebugMenu", "LiveOps/Offers"),
            Menu("SeasonalTicketDebugMenu", "LiveOps/Events/Seasonal Ticket"),
            Menu("UserDebugMenu", "User"),
            Menu("UtilsDebugMenu", "Utils"),
            Menu("VibrationDebugMenu", "Utils/Vibration"),
            Menu("MonthlyPassDebugMenu", "Monthly Pass"),
            Menu("DailyPrizeDebugMenu", "Daily Prize"),
            Menu("ChakraChampDebugMenu", "LiveOps/Events/ChakraChamp"),
            Menu("FlowerDashDebugMenu", "LiveOps/Events/FlowerDash")};
}

// A copy of what one page element shows, so a test can compare it without holding on to engine
// objects that the next page replaces.
struct Element {
    std::string label;
    engine::Color color;
    bool shown;
};

class DebugCanvasTest : public testsupport::EngineTest {
protected:
    DebugCanvasTest() {
        // The scenes are empty; the panel's filtering needs nothing but their names. Tests start
        // in "ScenePlay", which stands for the title.
        for (const char* scene : {"ScenePlay", "SceneMap", "SceneGame"})
            app->world().RegisterScene(scene, [](engine::Scene&) {});
        engine::SceneManager::LoadScene("ScenePlay");
        Frames(1);
    }
    // Removes the test's menu list, which is static and would otherwise reach the next test.
    ~DebugCanvasTest() override { DebugCanvas::SetMenuTypesForTests(std::nullopt); }

    DebugCanvas* Build(std::vector<MenuType> menus) {
        // The list has to be in place before Create(), since the tree is built from it. The frame
        // afterwards lets the panel start and show its first page.
        DebugCanvas::SetMenuTypesForTests(std::move(menus));
        DebugCanvas* canvas = DebugCanvas::Create();
        Frames(1);
        return canvas;
    }
    // The page's elements, top to bottom.
    std::vector<Element> Page() const {
        std::vector<Element> out;
        engine::GameObject* content = engine::GameObject::FindPath(kContent);
        // No content object counts as an empty page, so tests of a panel that never built can use
        // the same call.
        if (!content) return out;
        for (const auto& child : content->children()) {
            // Elements of the page just left may still hang here until the engine removes them;
            // counting them would mix two pages.
            if (child->IsDestroyRequested()) continue;
            auto* text = child->GetComponentInChildren<engine::Text>(true);
            auto* image = child->GetComponent<engine::Image>();
            // Hidden elements are listed too, with `shown` false, which lets a test tell an item
            // that is hidden from one that was never made.
            out.push_back({text ? text->text() : "", image ? image->color() : engine::Color{}, child->activeSelf()});
        }
        return out;
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const auto& e : Page()) out.push_back(e.label);
        return out;
    }
    // Presses the button component directly, without pointer or layout. The frame at the end lets
    // the new page take the place of the old one.
    void Press(const std::string& label) {
        engine::GameObject* element = engine::GameObject::FindPath(std::string(kContent) + "/" + label);
        ASSERT_NE(element, nullptr) << label;
        ASSERT_TRUE(element->GetComponent<engine::Button>()->Press()) << label;
        Frames(1);
    }

    // As a member it is on before the fixture's constructor body runs and stays on for the whole
    // test, unless a test lays its own switch over it.
    testsupport::DebugSwitch debug{true};
};

// Exact comparison is enough, as the colours are constants made of 0 and 1 and nothing is computed
// from them.
bool SameColor(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(DebugCanvasTest, TheTwentyMenusMakeTheTreeInTheTableOrderWhateverTheOrderTheyAreFoundIn) {
    auto menus = TwentyMenus();
    // Reversing and then rotating by 7 puts the seasonal ticket menu first and scatters parents
    // and children. The expected pages below still follow the order of TwentyMenus(), so the order
    // of discovery must not matter.
    std::reverse(menus.begin(), menus.end());
    std::rotate(menus.begin(), menus.begin() + 7, menus.end());
    DebugCanvas* canvas = Build(menus);
    ASSERT_TRUE(canvas->treeBuilt());

    // Green marks a child menu and cyan the way up, while ordinary items stay white.
    const engine::Color green{0, 1, 0, 1}, cyan{0, 1, 1, 1};
    // The root: its children in green, then its own item, and no way up.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Balancy", "Economy", "Bombs & Chakra", "LiveOps", "User", "Utils",
                                                  "Monthly Pass", "Daily Prize", "Item of root"}));
    // The root has eight child menus at indices 0 to 7; its own item follows at index 8.
    for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(SameColor(Page()[i].color, green)) << Page()[i].label;
    EXPECT_TRUE(SameColor(Page()[8].color, engine::Color::White()));

    // The steps build on each other, each pressing a label on the page the previous one left open.
    // From "Chain Offer" three presses of "<---" pass through "Offers" and "LiveOps" to the root,
    // so the way up goes one level at a time.
    const struct {
        const char* press;
        std::vector<std::string> page;
    } walk[] = {
        {"LiveOps", {"<---", "Events", "Offers", "Item of LiveOps"}},
        {"Events",
         {"<---", "Arena&Challenge", "Color Chase", "Seasonal Ticket", "ChakraChamp", "FlowerDash", "Item of LiveOps/Events"}},
        {"<---", {"<---", "Events", "Offers", "Item of LiveOps"}},
        {"Offers", {"<---", "Chain Offer", "Level Crusher", "Item of LiveOps/Offers"}},
        {"Chain Offer", {"<---", "Item of LiveOps/Offers/Chain Offer"}},
        {"<---", {"<---", "Chain Offer", "Level Crusher", "Item of LiveOps/Offers"}},
        {"<---", {"<---", "Events", "Offers", "Item of LiveOps"}},
        {"<---", {"Balancy", "Economy", "Bombs & Chakra", "LiveOps", "User", "Utils", "Monthly Pass", "Daily Prize",
                  "Item of root"}},
        {"Utils", {"<---", "Analytics", "Vibration", "Item of Utils"}},
    };
    for (const auto& step : walk) {
        Press(step.press);
        EXPECT_EQ(Labels(), step.page) << "after " << step.press;
        // The root has an empty path and no way up, so the checks for the cyan element apply only
        // to the pages below it.
        if (canvas->currentPath().empty()) continue;
        ASSERT_FALSE(Page().empty());
        EXPECT_TRUE(SameColor(Page()[0].color, cyan)) << "after " << step.press;
        const auto labels = Labels();
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "<---"), 1);
    }
}

TEST_F(DebugCanvasTest, MenusAndItemsFollowTheSceneThePageIsBuiltIn) {
    // Scene names act in two ways here. A menu with nothing for the current scene gets no entry on
    // its parent's page, while a single item for another scene is still made on a page that is
    // shown, but hidden.
    DebugCanvas* canvas = Build({
        Menu("MainDebugMenu", "",
             [] {
                 return DebugItemList{std::make_shared<DebugButtonData>("Everywhere", [] {}),
                                      std::make_shared<DebugButtonData>("Title only", [] {}, std::nullopt,
                                                                        std::vector<std::string>{"ScenePlay"})};
             }),
        // Nothing of it applies outside a level, and its child neither.
        Menu("GameplayDebugMenu", "Bombs & Chakra", [] { return OneButton("Fill", {"SceneGame"}); }),
        Menu("OtherMenu", "Bombs & Chakra/Deeper", [] { return OneButton("Deeper", {"SceneGame"}); }),
        Menu("UserDebugMenu", "User", [] { return DebugItemList{}; }),
    });
    ASSERT_TRUE(canvas->treeBuilt());
    // The frame's height, which fits the elements shown.
    auto frame = [] {
        // Looks the panel up afresh at each call, so the height read belongs to the present
        // layout.
        return engine::GameObject::FindPath("DebugCanvas/Panel")->GetComponent<engine::RectTransform>()->sizeDelta().y;
    };
    // "User" has nothing at all, "Bombs & Chakra" nothing for the title.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Everywhere", "Title only"}));
    EXPECT_TRUE(Page()[1].shown);
    const float twoShown = frame();

    engine::SceneManager::LoadScene("SceneMap");
    Frames(2);
    ASSERT_EQ(Labels(), (std::vector<std::string>{"Everywhere", "Title only"}));
    EXPECT_TRUE(Page()[0].shown);
    EXPECT_FALSE(Page()[1].shown) << "an item for the title exists elsewhere, hidden";
    EXPECT_LT(frame(), twoShown) << "a hidden item takes no room in the frame";

    engine::SceneManager::LoadScene("SceneGame");
    Frames(2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Bombs & Chakra", "Everywhere", "Title only"}));
    // Three elements exist now, but "Title only" is hidden in this scene. Two are shown, as in the
    // title, so the frame has the same height again.
    EXPECT_EQ(frame(), twoShown);
    // A sub-page open when the scene changes gives way to the root of the new scene.
    Press("Bombs & Chakra");
    EXPECT_EQ(canvas->currentPath(), "Bombs & Chakra");
    engine::SceneManager::LoadScene("SceneMap");
    Frames(2);
    EXPECT_EQ(canvas->currentPath(), "");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Everywhere", "Title only"}));
}

TEST_F(DebugCanvasTest, ADropdownShowsItsIndexQuietlyAndAnInputReportsOnceWhenItLosesFocus) {
    // Both lists record every callback, so they prove calls that must not happen as well as those
    // that must.
    std::vector<int> chosen;
    std::vector<std::string> typed;
    Build({Menu("MainDebugMenu", "", [&] {
        return DebugItemList{
            std::make_shared<DebugDropDownData>(std::vector<std::string>{"Zero", "One", "Two", "Three"},
                                                [&](int i) { chosen.push_back(i); }, 2),
            std::make_shared<DebugInputData>("Speed", [&](const std::string& t) { typed.push_back(t); }),
            std::make_shared<DebugButtonData>("Elsewhere", [] {}),
        };
    })});
    auto* dropdown = engine::GameObject::FindPath(std::string(kContent) + "/Dropdown")->GetComponent<engine::Dropdown>();
    ASSERT_NE(dropdown, nullptr);
    // The last argument above, 2, is the starting index. The caption shows the matching option,
    // yet the callback stays silent because the user has chosen nothing.
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText(), "Two");
    EXPECT_TRUE(chosen.empty());

    engine::UIDriver driver(*app);
    ASSERT_TRUE(driver.Click(std::string(kContent) + "/Dropdown")) << driver.lastError();
    // List items are numbered from 0, so "Item 3" is the option "Three" and the callback receives
    // 3.
    ASSERT_TRUE(driver.Click(std::string(kContent) + "/Dropdown/List/Item 3")) << driver.lastError();
    EXPECT_EQ(chosen, std::vector<int>{3});

    const std::string input = std::string(kContent) + "/Speed";
    ASSERT_TRUE(driver.Type(input, "2.5")) << driver.lastError();
    EXPECT_TRUE(typed.empty()) << "nothing while typing";
    // Clicking another element takes the focus away from the field, and that is what delivers the
    // text, once and whole, not character by character.
    ASSERT_TRUE(driver.Click(std::string(kContent) + "/Elsewhere")) << driver.lastError();
    EXPECT_EQ(typed, std::vector<std::string>{"2.5"});

    auto* field = engine::GameObject::FindPath(input)->GetComponent<engine::InputField>();
    // Empties the field without a callback; focusing and leaving it then has to report the empty
    // text too, as a second entry.
    field->SetTextWithoutNotify("");
    ASSERT_TRUE(driver.Click(input)) << driver.lastError();
    ASSERT_TRUE(driver.Click(std::string(kContent) + "/Elsewhere")) << driver.lastError();
    EXPECT_EQ(typed, (std::vector<std::string>{"2.5", ""}));
}

// Data of a kind the panel does not know.
struct StrangeData : DebugItemData {
    const std::vector<std::string>& Scenes() const override {
        // Static, because the function returns a reference that has to stay valid after the call.
        static const std::vector<std::string> none;
        return none;
    }
};

TEST_F(DebugCanvasTest, ADuplicatePathStopsTheBuildAndAnUnknownItemFailsAfterTheElementsBeforeIt) {
    // The third menu repeats the path of the first. The canvas is still returned, but without a
    // tree, with no elements and with a single error naming the path.
    DebugCanvas* canvas = Build({Menu("UserDebugMenu", "User"), Menu("MainDebugMenu", ""), Menu("Copy", "User")});
    EXPECT_FALSE(canvas->treeBuilt());
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(log.CountContaining("'User' is already added", engine::LogLevel::Error), 1);
    // A scene change normally rebuilds the page. After the failed build it must do nothing, which
    // shows that the panel starts listening only once it has a tree.
    engine::SceneManager::LoadScene("SceneMap");
    Frames(2);
    EXPECT_TRUE(Labels().empty()) << "no scene subscription was made";

    // Puts a ready-made tree in place without the build, since the strange item is meant to fail
    // later, while the page is being filled.
    canvas->ReplaceMenuTreeWith(
        {{"", DebugCanvas::MenuNode("", {std::make_shared<DebugButtonData>("First", [] {}),
                                         std::make_shared<StrangeData>(),
                                         std::make_shared<DebugButtonData>("Never", [] {})})}});
    // Elements are made in order: "First" exists when the unknown kind throws, and "Never" is not
    // reached. The page is not rolled back, so the one element stays.
    EXPECT_THROW(canvas->LoadMenu(""), std::invalid_argument);
    EXPECT_EQ(Labels(), std::vector<std::string>{"First"});
}

TEST_F(DebugCanvasTest, ALongPageAfterAShortOneStaysAtItsTopWhileTheFrameGrows) {
    // The root page has one item and the next 25, so the frame must grow a good deal after the
    // change of page.
    Build({Menu("MainDebugMenu", "", [] { return OneButton("Root item"); }),
           Menu("UtilsDebugMenu", "Utils", [] {
               DebugItemList items;
               for (int i = 0; i < 25; ++i)
                   items.push_back(std::make_shared<DebugButtonData>("Item " + std::to_string(i), [] {}));
               return items;
           })});
    auto* content = engine::GameObject::FindPath(kContent)->GetComponent<engine::RectTransform>();
    Press("Utils");
    // Checked on every one of 30 frames, because a shift of the content could show only while the
    // frame is growing and be gone at the end.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        ASSERT_EQ(content->anchoredPosition().y, 0) << "frame " << frame;
    }
}

TEST_F(DebugCanvasTest, WithoutTheDebugSwitchThePanelStaysOffAndBuildsNothing) {
    // Lies over the fixture's switch for the length of this test and must exist before Build(),
    // where the panel is created.
    testsupport::DebugSwitch off(false);
    // Set by the item function, so it stays false only if no menu was even made; an empty page
    // alone would not prove that.
    bool made = false;
    DebugCanvas* canvas = Build({Menu("MainDebugMenu", "", [&] {
        made = true;
        return OneButton("Root");
    })});
    EXPECT_FALSE(made);
    EXPECT_FALSE(canvas->treeBuilt());
    EXPECT_FALSE(canvas->gameObject().activeSelf());
}

// The parent is what stands before the last separator, and a backslash counts as one:
// "LiveOps\Offers" gives "LiveOps". A path without a separator belongs to the root, whose path is
// empty, and the root gives itself, so code climbing upwards has to stop at the empty path.
TEST(DebugCanvasPathTest, ParentsAndOrder) {
    EXPECT_EQ(DebugCanvas::GetParentMenuFromPath("LiveOps/Events/Color Chase"), "LiveOps/Events");
    EXPECT_EQ(DebugCanvas::GetParentMenuFromPath("LiveOps\\Offers"), "LiveOps");
    EXPECT_EQ(DebugCanvas::GetParentMenuFromPath("Balancy"), "");
    EXPECT_EQ(DebugCanvas::GetParentMenuFromPath(""), "");
}

}  // namespace
