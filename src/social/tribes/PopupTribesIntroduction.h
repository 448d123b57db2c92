/*
 * Declares a popup whose handles are filled by the template builder and whose OnShow takes its
 * callbacks by position: index 0 runs when explore is pressed, index 1, if given, as soon as the
 * popup is shown.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// What tribes are, with an explore button that hands over to the opener's callback.
class PopupTribesIntroduction : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribesIntroduction";
    static void RegisterTemplate();

    engine::Handle<engine::Button> exploreButton;
    engine::Handle<engine::Text> titleText, infoText;
    engine::Handle<engine::GameObject> iconsContent;

    PopupType popupType() const override { return PopupType::PopupTribesIntroduction; }
    void OnShow(const Parameters& params) override;
};
