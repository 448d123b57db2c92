#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The player's unique id, copied to the clipboard on a tap; hidden while none is stored.
class SettingsUserIDView : public engine::Component {
public:
    engine::Handle<engine::GameObject> userIDRoot;
    engine::Handle<engine::Text> userIDText;
    engine::Handle<engine::Button> userIDCopyButton;

    void Start() override;
    void CopyUserIDToClipboard();
};
