#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// After a special level's new stars: the level's picture, and a button that shares it through
// the phone's share sheet.
class PopupSpecialLevelShare : public PopupBase {
public:
    static void RegisterTemplate();
    static constexpr const char* kShareFile = "specialLevel.png";
    // Where Share writes the picture: the data folder.
    static std::string SharePath();

    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupSpecialLevelShare; }

    // Writes the picture shown as specialLevel.png and, on a phone, hands it to the share sheet.
    // A failure is only logged.
    void Share();
    // A copy of the texture whose pixels can be read and written.
    static std::shared_ptr<engine::Texture2D> DeCompress(const engine::Texture2D& texture);

    engine::Handle<engine::Text> congratulationsText;
    engine::Handle<engine::Text> bannerText;
    engine::Handle<engine::GameObject> share;
    engine::Handle<engine::Image> image;
};
