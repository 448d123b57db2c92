#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/popups/KPopupInfo.h"

// What the debug menus share: the info popup in the manager's modes, and strict parsing of what
// a developer typed (the whole text must be the number).
namespace DebugMenuSupport {

using InfoType = KPopupInfo::InfoType;

enum class Mode { NowNew, OverOld, LaterNew, LaterOld, NextOld };

void Info(Mode mode, const std::string& title, const std::string& text, InfoType kind);

std::optional<int32_t> ParseInt(const std::string& text);
std::optional<double> ParseDouble(const std::string& text);

// The scene names the menus' items are limited to.
inline const std::string kPlay = "ScenePlay";
inline const std::string kMap = "SceneMap";
inline const std::string kGame = "SceneGame";
inline const std::string kHome = "HomescreenScene";

}  // namespace DebugMenuSupport
