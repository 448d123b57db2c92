#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/DebugItem.h"
#include "devtools/IDebugMenu.h"
#include "engine/Handle.h"
#include "engine/ui/Canvas.h"
#include "foundation/PersistentMonoSingleton.h"
#include "foundation/TypeLoaderExtensions.h"

// The in-game developer panel: one page at a time of the tree of debug menus, with a button
// back to the parent page and one into each child menu that has something for this scene. It
// exists only while the debug switch is on when it wakes.
class DebugCanvas : public PersistentMonoSingleton<DebugCanvas> {
public:
    static constexpr std::array<char, 2> MenuPathSplitters{'/', '\\'};
    static constexpr const char* kObjectName = "DebugCanvas";
    static constexpr const char* kTemplateName = "DebugCanvas";
    static constexpr const char* kBackLabel = "<---";

    using MenuType = TypeLoaderExtensions::LoadableType<IDebugMenu>;

    struct MenuNode {
        MenuNode(std::string parent, DebugItemList itemsData)
            : Parent(std::move(parent)), ItemsData(std::move(itemsData)) {}
        void ReplaceChildren(std::vector<std::string> paths) { Children = std::move(paths); }

        std::string Parent;
        DebugItemList ItemsData;
        std::vector<std::string> Children;
    };
    // Paths in the order they were added: the order of child buttons on every page.
    using MenuTree = std::vector<std::pair<std::string, MenuNode>>;

    // The menu classes in the order of the tree. Registrations from statics in different files
    // come in no fixed order, so this one list decides; a class missing from it follows them.
    static const std::vector<std::string>& MenuOrder();

    engine::Handle<engine::GameObject> buttonsRoot;
    std::string buttonTemplate = "DebugButton";
    std::string inputTemplate = "DebugInput";
    std::string dropdownTemplate = "DebugDropDown";
    engine::Handle<engine::Canvas> canvas;
    // The page's frame, sized to the page; its note shows on an empty page.
    engine::Handle<engine::RectTransform> panel;
    engine::Handle<engine::GameObject> emptyNote;

    // Builds the canvas object from its template (once; the singleton keeps one).
    static DebugCanvas* Create();
    static void RegisterTemplates();

    void LoadMenu(const std::string& menuPath);
    // The registered menu classes that can be made, in MenuOrder.
    static std::vector<MenuType> GetAllMenuTypes();
    static std::vector<MenuType> OrderMenuTypes(std::vector<MenuType> types);
    // Throws std::invalid_argument for a second menu with the same path.
    void PopulateMenuTree(const std::vector<MenuType>& types);
    static std::string GetParentMenuFromPath(const std::string& path);
    MenuTree CreateMenuTreeCopyWithChildren() const;
    void ReplaceMenuTreeWith(MenuTree copy);
    bool IsMenuAvailableOnCurrentScene(const std::string& path) const;
    // Throws std::invalid_argument for data of no known kind (or none).
    std::unique_ptr<IDebugItem> CreateItem(const std::shared_ptr<DebugItemData>& data);

    const MenuTree& menuTree() const { return _menuTree; }
    const std::string& currentPath() const { return currentPath_; }
    bool treeBuilt() const { return treeBuilt_; }

    // The menu classes the next wake builds from, in place of the registry; nullopt goes back.
    static void SetMenuTypesForTests(std::optional<std::vector<MenuType>> types);

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    bool InitializeMenuItems();
    void UpdateRenderModeAndCamera();
    void OnSceneLoaded(const std::string& sceneName);
    void DestroyMenuElements();
    void FitPanel();
    void CreateGoToParentElement(const MenuNode& node);
    void CreateChildElements(const MenuNode& node);
    void CreateItemDataElements(const MenuNode& node);
    const MenuNode* Node(const std::string& path) const;
    static std::optional<std::vector<MenuType>>& testTypes();

    MenuTree _menuTree;
    std::vector<std::unique_ptr<IDebugItem>> elements_;
    std::string currentPath_;
    bool treeBuilt_ = false;
    uint64_t sceneLoadedToken_ = 0;
};
