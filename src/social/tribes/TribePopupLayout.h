#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The pieces the tribe windows' drawn layouts are made of; every position hangs from the
// parent's top edge.
namespace TribePopupLayout {
engine::Handle<engine::Button> Button(engine::GameObject* parent, const std::string& name, const std::string& label,
                                      engine::Vector2 size, engine::Vector2 at);
// A centred label; `plain` ones show another player's text as written.
engine::Handle<engine::Text> Label(engine::GameObject* parent, const std::string& name, float fontSize, engine::Vector2 box,
                                   engine::Vector2 at, bool plain = false);
// A label whose text follows a localisation key.
engine::Handle<engine::Text> KeyLabel(engine::GameObject* parent, const std::string& name, const std::string& key, float fontSize,
                                      engine::Vector2 box, engine::Vector2 at);
engine::Handle<engine::Image> Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                      engine::Vector2 at);
// Sets the key of the localisation element on the label's object (or on the button's label).
void SetKey(engine::Text* label, const std::string& key);
void SetButtonKey(engine::Button* button, const std::string& key);
std::string Replace(std::string text, const std::string& from, const std::string& to);
}  // namespace TribePopupLayout
