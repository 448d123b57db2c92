/*
 * Shows developers a panel of menu pages over the running game. `Create` assembles the panel while
 * it is inactive and then wakes it; `OnAwake` turns the known menu types into a tree keyed by path
 * and opens the root page. `LoadMenu` is the one way to change pages: it clears the old elements,
 * adds a back button, child pages and the page's own items, and fits the frame to them. Each scene
 * load returns to the root page, because what a page offers depends on the active scene. A page
 * lives both in `elements_` and as children of `buttonsRoot`, and the two are cleared together.
 */
#include "devtools/DebugCanvas.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "shell/KDebug.h"

namespace {

constexpr engine::Color kCyan{0, 1, 1, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr float kElementWidth = 210;
constexpr float kElementHeight = 40;

// Position of the last character that is any one of the splitters, or npos when the path has none.
size_t LastSplitter(const std::string& path) {
    return path.find_last_of(std::string(DebugCanvas::MenuPathSplitters.begin(), DebugCanvas::MenuPathSplitters.end()));
}

std::string LastSegment(const std::string& path) {
    const size_t at = LastSplitter(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

// Every element of a page has the same height in the page's column.
void FitToColumn(engine::GameObject& element) {
    if (auto* rt = element.GetComponent<engine::RectTransform>()) rt->SetSizeDelta({kElementWidth, kElementHeight});
    auto* layout = element.AddComponent<engine::LayoutElement>();
    // Preferred and minimum height are equal, so the column cannot squeeze an element. `FitPanel`
    // relies on this height when it sizes the frame.
    layout->preferredHeightValue = kElementHeight;
    layout->minHeightValue = kElementHeight;
}

}  // namespace

// The position in this list is the menu's rank on a page; names are matched exactly.
const std::vector<std::string>& DebugCanvas::MenuOrder() {
    static const std::vector<std::string> order{
        "AnalyticsDebugMenu",    "ArenaChallengeDebugMenu", "BalancyDebugMenu",    "ChainOfferDebugMenu",
        "ColorChaseDebugMenu",   "EconomyDebugCategoryData", "EventsDebugMenu",     "GameplayDebugMenu",
        "LevelCrusherDebugMenu", "LiveOpsDebugMenu",        "MainDebugMenu",       "OffersDebugMenu",
        "SeasonalTicketDebugMenu", "UserDebugMenu",         "UtilsDebugMenu",      "VibrationDebugMenu",
        "MonthlyPassDebugMenu",  "DailyPrizeDebugMenu",     "ChakraChampDebugMenu", "FlowerDashDebugMenu",
    };
    return order;
}

// No value means the real menu types are used, whereas an empty list means that there are no menus
// at all.
std::optional<std::vector<DebugCanvas::MenuType>>& DebugCanvas::testTypes() {
    static std::optional<std::vector<MenuType>> types;
    return types;
}

void DebugCanvas::SetMenuTypesForTests(std::optional<std::vector<MenuType>> types) { testTypes() = std::move(types); }

std::vector<DebugCanvas::MenuType> DebugCanvas::OrderMenuTypes(std::vector<MenuType> types) {
    const auto& order = MenuOrder();
    auto rank = [&order](const MenuType& t) {
        // A name that is not listed gets the list's size, 20, as its rank and so comes after all
        // the listed ones.
        return static_cast<size_t>(std::find(order.begin(), order.end(), t.name) - order.begin());
    };
    // The stable sort leaves unlisted menus, which share one rank, in the order they came in.
    std::stable_sort(types.begin(), types.end(), [&](const MenuType& a, const MenuType& b) { return rank(a) < rank(b); });
    return types;
}

std::vector<DebugCanvas::MenuType> DebugCanvas::GetAllMenuTypes() {
    std::vector<MenuType> types =
        testTypes() ? *testTypes() : TypeLoaderExtensions::GetInheritedClassTypes<IDebugMenu>();
    // A class that cannot be made is skipped.
    std::erase_if(types, [](const MenuType& t) { return t.isAbstract || !t.create; });
    return OrderMenuTypes(std::move(types));
}

// A path without a splitter has the root page "" as its parent. The root's own path gives "" too,
// so the root is its own parent.
std::string DebugCanvas::GetParentMenuFromPath(const std::string& path) {
    const size_t at = LastSplitter(path);
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

// The result points into `_menuTree` and must not be kept across a change of the tree.
const DebugCanvas::MenuNode* DebugCanvas::Node(const std::string& path) const {
    for (const auto& [key, node] : _menuTree)
        if (key == path) return &node;
    return nullptr;
}

void DebugCanvas::PopulateMenuTree(const std::vector<MenuType>& types) {
    _menuTree.clear();
    for (const MenuType& type : types) {
        // The menu object lives only for this pass of the loop; the tree keeps its path and its
        // items.
        std::unique_ptr<IDebugMenu> menu = type.create();
        if (!menu) continue;
        const std::string path = menu->Path();
        // Paths are the tree's keys, so a second menu with the same path stops the whole build.
        // `InitializeMenuItems` catches this and leaves the tree empty.
        if (Node(path)) throw std::invalid_argument("A debug menu with the path '" + path + "' is already added (" + type.name + ")");
        _menuTree.emplace_back(path, MenuNode(GetParentMenuFromPath(path), menu->CreateItems()));
    }
}

// Works out the children from the parent paths. They are listed in tree order, so the order of the
// menu types is also the order of the buttons. A menu whose parent path has no node ends up on no
// page's list.
DebugCanvas::MenuTree DebugCanvas::CreateMenuTreeCopyWithChildren() const {
    MenuTree copy = _menuTree;
    for (auto& [key, node] : copy) {
        std::vector<std::string> children;
        for (const auto& [path, other] : _menuTree)
            if (other.Parent == key && path != key) children.push_back(path);
        node.ReplaceChildren(std::move(children));
    }
    return copy;
}

void DebugCanvas::ReplaceMenuTreeWith(MenuTree copy) {
    _menuTree.clear();
    for (auto& entry : copy) _menuTree.push_back(std::move(entry));
}

// A page counts as available when one of its items is active in the scene or when a page anywhere
// below it is. A menu with no items of its own is therefore still shown if it leads to something
// usable.
bool DebugCanvas::IsMenuAvailableOnCurrentScene(const std::string& path) const {
    const MenuNode* node = Node(path);
    if (!node) return false;
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    for (const auto& item : node->ItemsData)
        if (item && item->ActiveInScene(scene)) return true;
    for (const std::string& child : node->Children)
        if (child != path && IsMenuAvailableOnCurrentScene(child)) return true;
    return false;
}

void DebugCanvas::OnAwake() {
    // With debugging off the panel hides itself before building a tree or listening for scene
    // loads.
    if (!KDebug::isKumbaDebugActive) {
        gameObject().SetActive(false);
        return;
    }
    // After a failed build there is no subscription, so later scene loads do not try to open pages
    // of an empty tree.
    if (!InitializeMenuItems()) return;
    auto self = handle<DebugCanvas>();
    sceneLoadedToken_ = engine::SceneManager::AddSceneLoaded([self](const std::string& sceneName) {
        if (DebugCanvas* c = self.get()) c->OnSceneLoaded(sceneName);
    });
    UpdateRenderModeAndCamera();
}

void DebugCanvas::OnDestroy() {
    // A token of 0 means that nothing was subscribed, as when debugging is off or the tree could
    // not be built.
    if (sceneLoadedToken_) engine::SceneManager::RemoveSceneLoaded(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

bool DebugCanvas::InitializeMenuItems() {
    try {
        PopulateMenuTree(GetAllMenuTypes());
    } catch (const std::invalid_argument& ex) {
        engine::Log::Error(std::string("The debug menu tree cannot be built: ") + ex.what());
        _menuTree.clear();
        return false;
    }
    // The root page exists even before a root menu is registered, so the menus below it show.
    if (!Node("")) _menuTree.insert(_menuTree.begin(), {std::string(), MenuNode("", {})});
    // Runs after the root has been added, since children are only attached to nodes that already
    // exist.
    ReplaceMenuTreeWith(CreateMenuTreeCopyWithChildren());
    treeBuilt_ = true;
    // A root page with a bad item is only logged and the panel still counts as initialized, so its
    // other pages can be opened.
    try {
        LoadMenu("");
    } catch (const std::invalid_argument& ex) {
        engine::Log::Error(std::string("The debug panel's root page is incomplete: ") + ex.what());
    }
    return true;
}

void DebugCanvas::OnSceneLoaded(const std::string&) {
    UpdateRenderModeAndCamera();
    try {
        // Rebuilt from the root, because child buttons and items were chosen for the previous
        // scene.
        LoadMenu("");
    } catch (const std::invalid_argument& ex) {
        engine::Log::Error(std::string("The debug panel's root page is incomplete: ") + ex.what());
    }
}

void DebugCanvas::UpdateRenderModeAndCamera() {
    // This engine draws camera canvases below every overlay, and the scenes' own screens are
    // overlays: the panel stays an overlay and only takes note of the scene's camera.
    if (engine::Canvas* c = canvas.get()) c->SetWorldCamera(engine::Camera::main());
}

void DebugCanvas::LoadMenu(const std::string& menuPath) {
    DestroyMenuElements();
    const MenuNode* found = Node(menuPath);
    // The old page is already gone here, so an unknown path leaves an empty page, with
    // `currentPath_` still naming the old one.
    if (!found) {
        engine::Log::Error("No debug menu has the path '" + menuPath + "'");
        return;
    }
    // Must be set before the elements are made: `CreateGoToParentElement` reads it to tell whether
    // this is the root page.
    currentPath_ = menuPath;
    // A copy: an element's action may load another page and change the tree's view.
    const MenuNode node = *found;
    CreateGoToParentElement(node);
    CreateChildElements(node);
    try {
        CreateItemDataElements(node);
    } catch (...) {
        // The elements made before a failing item stay, in a frame that fits them.
        FitPanel();
        throw;
    }
    FitPanel();
}

void DebugCanvas::FitPanel() {
    // Elements hidden for the scene take no room in the column, so none in the frame either.
    const auto shown = std::count_if(elements_.begin(), elements_.end(), [](const auto& e) { return e->IsShown(); });
    const auto count = static_cast<float>(shown);
    if (engine::GameObject* note = emptyNote.get()) note->SetActive(shown == 0);
    // Each element takes 48 units and the frame adds 16. Five elements give 256, none gives 16 and
    // is raised to 60, and from sixteen on (784) the height stays at 760 and the page scrolls.
    if (engine::RectTransform* rt = panel.get())
        rt->SetSizeDelta({kElementWidth + 20, std::clamp(count * (kElementHeight + 8) + 16, 60.f, 760.f)});
    // The view's new size laid out now: a scroll view that met a resized view with the old
    // layout would drift as if flung.
    engine::Canvas::ForceUpdateCanvases();
}

void DebugCanvas::DestroyMenuElements() {
    // Drops the wrappers first; this happens even when the container is already gone.
    elements_.clear();
    engine::GameObject* root = buttonsRoot.get();
    if (!root) return;
    // A copy of the list, because detaching a child below changes the container's own list while
    // the loop runs.
    const auto children = root->children();
    for (const auto& child : children) {
        // Gone from the page at once; destroyed at the end of the frame.
        child->SetActive(false);
        // Detached now, so the old elements do not share the column with the new page, which is
        // filled in the same frame.
        child->SetParent(nullptr, false);
        engine::GameObject::Destroy(child.get());
    }
}

void DebugCanvas::CreateGoToParentElement(const MenuNode& node) {
    // The root page has nowhere to go back to.
    if (currentPath_.empty()) return;
    // Copied into the click action, since `node` is a local of `LoadMenu` and is gone by the time
    // of the click.
    const std::string parent = node.Parent;
    auto self = handle<DebugCanvas>();
    auto data = std::make_shared<DebugButtonData>(
        kBackLabel,
        [self, parent] {
            if (DebugCanvas* c = self.get()) c->LoadMenu(parent);
        },
        kCyan);
    elements_.push_back(CreateItem(data));
}

void DebugCanvas::CreateChildElements(const MenuNode& node) {
    auto self = handle<DebugCanvas>();
    for (const std::string& child : node.Children) {
        // A page with nothing for the active scene, itself or below it, gets no button.
        if (!IsMenuAvailableOnCurrentScene(child)) continue;
        auto data = std::make_shared<DebugButtonData>(
            LastSegment(child),
            [self, child] {
                if (DebugCanvas* c = self.get()) c->LoadMenu(child);
            },
            kGreen);
        elements_.push_back(CreateItem(data));
    }
}

void DebugCanvas::CreateItemDataElements(const MenuNode& node) {
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    for (const auto& data : node.ItemsData) {
        std::unique_ptr<IDebugItem> item = CreateItem(data);
        // Tells the item the scene before `FitPanel` asks whether it is shown; otherwise the frame
        // could be sized for elements that are hidden here.
        item->SceneLoaded(scene);
        elements_.push_back(std::move(item));
    }
}

std::unique_ptr<IDebugItem> DebugCanvas::CreateItem(const std::shared_ptr<DebugItemData>& data) {
    engine::GameObject* root = buttonsRoot.get();
    // Thrown as `invalid_argument`, the type that `InitializeMenuItems` and `OnSceneLoaded` catch
    // and log.
    if (!root) throw std::invalid_argument("The debug panel has no container for its elements");
    // The data's dynamic type decides which control is made. Null data fails all three casts and
    // reaches the throw at the end, which words its message accordingly.
    if (auto button = std::dynamic_pointer_cast<DebugButtonData>(data))
        return std::make_unique<DebugButton>(buttonTemplate, *root, button);
    if (auto input = std::dynamic_pointer_cast<DebugInputData>(data))
        return std::make_unique<DebugInput>(inputTemplate, *root, input);
    if (auto dropdown = std::dynamic_pointer_cast<DebugDropDownData>(data))
        return std::make_unique<DebugDropDown>(dropdownTemplate, *root, dropdown);
    throw std::invalid_argument(data ? "A debug item of an unknown kind" : "A debug item without data");
}

void DebugCanvas::RegisterTemplates() {
    // Each template's root is the control itself, so the page's column sizes it.
    engine::Templates::Register("DebugButton", [](engine::GameObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({kElementWidth, kElementHeight});
        auto* box = root.AddComponent<engine::Image>();
        box->SetSprite(engine::Sprite::RoundedBox(10));
        box->SetType(engine::Image::Type::Sliced);
        auto* button = root.AddComponent<engine::Button>();
        button->SetTargetGraphic(box);
        engine::GameObject* label = engine::DefaultControls::CreateText(&root, "Text", "", 18, engine::Color{0.1f, 0.1f, 0.1f, 1});
        label->GetComponent<engine::RectTransform>()->Stretch();
        // The label covers the whole button, so it must let the pointer through to the box
        // beneath.
        label->GetComponent<engine::Text>()->SetRaycastTarget(false);
        FitToColumn(root);
    });
    engine::Templates::Register("DebugInput", [](engine::GameObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({kElementWidth, kElementHeight});
        auto* box = root.AddComponent<engine::Image>();
        box->SetSprite(engine::Sprite::RoundedBox(10));
        box->SetType(engine::Image::Type::Sliced);
        // Makes one of the field's two texts. Both fill the box with an inset of 8 on the left, so
        // the hint and the typed text start at the same place.
        auto label = [&root](const std::string& name, engine::Color color) {
            engine::GameObject* o = engine::DefaultControls::CreateText(&root, name, "", 16, color);
            auto* textRt = o->GetComponent<engine::RectTransform>();
            textRt->Stretch();
            textRt->SetOffsetMin({8, 0});
            auto* t = o->GetComponent<engine::Text>();
            t->SetAlignment(engine::TextAnchor::MiddleLeft);
            t->SetRaycastTarget(false);
            return t;
        };
        engine::Text* hint = label("Placeholder", engine::Color{0.45f, 0.45f, 0.45f, 1});
        engine::Text* text = label("Text", engine::Color{0.1f, 0.1f, 0.1f, 1});
        auto* field = root.AddComponent<engine::InputField>();
        field->SetTargetGraphic(box);
        field->SetTextComponent(text);
        field->SetPlaceholder(hint);
        FitToColumn(root);
    });
    engine::Templates::Register("DebugDropDown", [](engine::GameObject& root) {
        engine::Dropdown::Build(root, kElementWidth, kElementHeight);
        FitToColumn(root);
    });
}

DebugCanvas* DebugCanvas::Create() {
    if (engine::GameObject* existing = engine::GameObject::FindPath(kObjectName))
        if (auto* c = existing->GetComponent<DebugCanvas>()) return c;
    // The three templates are registered together, so checking for one of them is enough.
    if (!engine::Templates::Has("DebugButton")) RegisterTemplates();
    engine::GameObject* root = engine::DefaultControls::CreateCanvas(kObjectName);
    // Built whole before the panel wakes.
    root->SetActive(false);
    auto* canvasComponent = root->GetComponent<engine::Canvas>();
    // Above the popups, so the panel can be used while one is open.
    canvasComponent->SetSortingLayerName("Popup");
    canvasComponent->SetSortingOrder(100);

    // The height of 560 is provisional; `FitPanel` replaces it as soon as a page is loaded.
    engine::GameObject* panel = engine::DefaultControls::CreateImage(root, "Panel", {kElementWidth + 20, 560},
                                                                     engine::Color{0.05f, 0.05f, 0.08f, 0.8f});
    auto* panelRt = panel->GetComponent<engine::RectTransform>();
    panelRt->SetAnchors({0, 1}, {0, 1});
    panelRt->SetPivot({0, 1});
    // Leaves room for the toggle button, which starts 6 below the top edge and is 44 high, so it
    // ends at 50.
    panelRt->SetAnchoredPosition({6, -56});
    engine::GameObject* note = engine::DefaultControls::CreateText(panel, "EmptyNote", "No debug menus", 16,
                                                                   engine::Color{0.7f, 0.7f, 0.7f, 1});
    note->GetComponent<engine::RectTransform>()->Stretch();
    note->GetComponent<engine::Text>()->SetRaycastTarget(false);
    engine::GameObject* page = engine::DefaultControls::CreateScrollView(panel, "Page", {kElementWidth + 20, 560});
    page->GetComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* content = &page->GetComponent<engine::ScrollRect>()->content()->gameObject();

    // Hides and shows the page, so the game beneath can be played.
    engine::GameObject* toggle = engine::DefaultControls::CreateButton(root, "DebugToggle", "DEBUG", {110, 44});
    auto* toggleRt = toggle->GetComponent<engine::RectTransform>();
    toggleRt->SetAnchors({0, 1}, {0, 1});
    toggleRt->SetPivot({0, 1});
    toggleRt->SetAnchoredPosition({6, -6});
    toggle->GetComponent<engine::Image>()->SetColor(engine::Color{1, 0.85f, 0.2f, 1});
    // The toggle is a child of the root and not of the panel, so it stays on screen to bring the
    // panel back.
    toggle->GetComponent<engine::Button>()->onClick.AddListener([h = panel->handle()] {
        if (engine::GameObject* p = h.get()) p->SetActive(!p->activeSelf());
    });

    auto* debugCanvas = root->AddComponent<DebugCanvas>();
    debugCanvas->buttonsRoot = content->handle();
    debugCanvas->canvas = canvasComponent->handle<engine::Canvas>();
    debugCanvas->panel = panelRt->handle<engine::RectTransform>();
    debugCanvas->emptyNote = note->handle();
    // Waking must come after the handles are set, because `OnAwake` loads the root page and
    // `CreateItem` throws without `buttonsRoot`. With debugging off, `OnAwake` switches the root
    // off again, and the caller still gets the component.
    root->SetActive(true);
    return debugCanvas;
}
