#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/IDebugMenu.h"
#include "shell/popups/KPopupInfo.h"

// What the debug menus share: the info popup in the manager's modes, and strict parsing of what
// a developer typed (the whole text must be the number).
namespace DebugMenuSupport {

using InfoType = KPopupInfo::InfoType;

enum class Mode { NowNew, OverOld, LaterNew, LaterOld, NextOld };

void Info(Mode mode, const std::string& title, const std::string& text, InfoType kind);

// A button without a colour, shown in `scenes` (every scene when empty).
inline std::shared_ptr<DebugButtonData> Button(std::string label, std::function<void()> action,
                                               std::vector<std::string> scenes = {}) {
    return std::make_shared<DebugButtonData>(std::move(label), std::move(action), std::nullopt, std::move(scenes));
}

std::optional<int32_t> ParseInt(const std::string& text);
std::optional<double> ParseDouble(const std::string& text);

// The scene names the menus' items are limited to.
inline const std::string kPlay = "ScenePlay";
inline const std::string kMap = "SceneMap";
inline const std::string kGame = "SceneGame";
inline const std::string kHome = "HomescreenScene";

}  // namespace DebugMenuSupport
