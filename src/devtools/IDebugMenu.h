#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

// The data of one item of a debug menu: shown in the scenes it lists, or everywhere when it
// lists none.
class DebugItemData {
public:
    virtual ~DebugItemData() = default;
    virtual const std::vector<std::string>& Scenes() const = 0;
    // Exact, case-sensitive names.
    bool ActiveInScene(const std::string& sceneName) const;
};

class DebugButtonData : public DebugItemData {
public:
    DebugButtonData(std::string text, std::function<void()> onClick, std::optional<engine::Color> color = {},
                    std::vector<std::string> scenes = {})
        : Text(std::move(text)), OnClick(std::move(onClick)), Color(color), scenes_(std::move(scenes)) {}
    const std::vector<std::string>& Scenes() const override { return scenes_; }

    const std::string Text;
    const std::function<void()> OnClick;
    const std::optional<engine::Color> Color;

private:
    const std::vector<std::string> scenes_;
};

class DebugInputData : public DebugItemData {
public:
    DebugInputData(std::string placeholder, std::function<void(const std::string&)> onChange,
                   std::optional<engine::Color> color = {}, std::vector<std::string> scenes = {})
        : Placeholder(std::move(placeholder)), OnChange(std::move(onChange)), Color(color), scenes_(std::move(scenes)) {}
    const std::vector<std::string>& Scenes() const override { return scenes_; }

    const std::string Placeholder;
    const std::function<void(const std::string&)> OnChange;
    const std::optional<engine::Color> Color;

private:
    const std::vector<std::string> scenes_;
};

class DebugDropDownData : public DebugItemData {
public:
    DebugDropDownData(std::vector<std::string> options, std::function<void(int)> onChange, int selectedIndex = 0,
                      std::optional<engine::Color> color = {}, std::vector<std::string> scenes = {})
        : Options(std::move(options)),
          OnChange(std::move(onChange)),
          SelectedIndex(selectedIndex),
          Color(color),
          scenes_(std::move(scenes)) {}
    const std::vector<std::string>& Scenes() const override { return scenes_; }

    const std::vector<std::string> Options;
    const std::function<void(int)> OnChange;
    const int SelectedIndex;
    const std::optional<engine::Color> Color;

private:
    const std::vector<std::string> scenes_;
};

using DebugItemList = std::vector<std::shared_ptr<DebugItemData>>;

// A page of the debug panel: its place in the tree ("LiveOps/Events", segments split by '/' or
// '\', the empty path for the root) and its items. A menu class registers itself with
// TypeLoaderExtensions under IDebugMenu and has a constructor without arguments.
class IDebugMenu {
public:
    virtual ~IDebugMenu() = default;
    virtual std::string Path() const = 0;
    virtual DebugItemList CreateItems() = 0;
};
