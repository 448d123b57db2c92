#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"
#include "shell/ui/TutorialBubble.h"
#include "shell/ui/UITabGroup.h"
#include "social/tribes/Team.h"

// The world map's tribes window: the player's tribe emblem in the header and a row of tabs,
// the tribe chat first and the player's tribe second, which is the one it opens on.
class PopupTribes : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribes";
    // The tribe chat's group.
    static constexpr size_t kChatTabGroup = 0;
    static constexpr size_t kMyTribeTabGroup = 1;
    static void RegisterTemplate();

    std::vector<UITabGroup> tabGroups;
    engine::Handle<engine::Image> tribesIcon, tribesBackground;
    engine::Handle<engine::GameObject> loadingIndicator;
    engine::Handle<::TutorialBubble> tutorialBubble;
    engine::Handle<engine::Text> joinTribeText;
    engine::SpritePtr questionMarkSprite;

    PopupType popupType() const override { return PopupType::PopupTribes; }
    void OnShow(const Parameters& params) override;
    void OnDestroy() override;
    void Refresh();
    void SwitchTab(UITabSwitcher* switcher);

private:
    std::vector<uint64_t> tokens_;
};
