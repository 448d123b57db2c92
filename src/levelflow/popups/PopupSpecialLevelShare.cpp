/*
 * Shows the level's picture with its number and exports that picture as a PNG file. Build creates
 * the image and its banner text, and OnShow fills in the texts. Share follows the image to its
 * sprite and texture, makes a readable copy through DeCompress and saves it. The share sheet comes
 * last and is given just the path, so the file has to be written first.
 */
#include "levelflow/popups/PopupSpecialLevelShare.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureReadback.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/PopupSpecialLevelComplete.h"
#include "levelflow/popups/SpecialLevelArt.h"
#include "platform/ShareSheet.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::GameObject;

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupSpecialLevelShare>(root);
    PlainPopupPanel look;
    look.size = {480, 520};
    look.colour = SpecialLevelArt::kPanelColour;
    look.lines = {{"Congratulations", 30, -70, 90}};
    look.buttons = {{"ButtonShare", KLocalization::Get("share"), 0, 200, PlainPopupPanel::Call(*popup, &PopupSpecialLevelShare::Share)}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    popup->congratulationsText = parts.lines[0];
    popup->share = parts.buttons[0]->gameObject().handle();
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    GameObject* picture = SpecialLevelArt::Picture(*parts.panel, "Image", "SharePicture", {400, 250}, {0, 0});
    popup->image = picture->GetComponent<engine::Image>()->handle<engine::Image>();
    // The level's number sits on the picture's ribbon.
    GameObject* banner = engine::DefaultControls::CreateText(picture, "BannerText", "", 28, engine::Color::White());
    auto* rt = banner->GetComponent<engine::RectTransform>();
    rt->SetSizeDelta({280, 40});
    // Relative to the picture's centre, as the text is the picture's child: 72 below it, where the
    // 250 high picture ends at 125 below.
    rt->SetAnchoredPosition({0, -72});
    popup->bannerText = banner->GetComponent<engine::Text>()->handle<engine::Text>();
    popup->popupBaseAnimator = PopupText::DefaultAnimator(root, "PopupDefault");
}

}  // namespace

void PopupSpecialLevelShare::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupSpecialLevelShare)), Build);
}

std::string PopupSpecialLevelShare::SharePath() { return engine::Paths::DataFolder() + "/" + kShareFile; }

void PopupSpecialLevelShare::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (auto* text = congratulationsText.get()) text->SetText(PopupSpecialLevelComplete::CongratulationText());
    // Read on showing, so the banner carries the level that is current at that moment.
    if (auto* text = bannerText.get()) text->SetText(std::to_string(KMetaData::CurrentLevel()));
    if (GameObject* button = share.get()) button->SetActive(true);
}

std::shared_ptr<engine::Texture2D> PopupSpecialLevelShare::DeCompress(const engine::Texture2D& texture) {
    auto copy = engine::ReadableCopy(texture);
    // A null copy is passed on as it is; Share checks for it before saving.
    if (copy) copy->Apply();
    return copy;
}

void PopupSpecialLevelShare::Share() {
    engine::Image* shown = image.get();
    // A missing image, sprite or texture each ends as a null texture, so the one test below covers
    // all three.
    const engine::SpritePtr sprite = shown ? shown->sprite() : nullptr;
    const std::shared_ptr<engine::Texture2D> texture = sprite ? sprite->texture() : nullptr;
    if (!texture) {
        engine::Log::Warning("The special level's share has no picture");
        return;
    }
    texture->Apply();
    const auto copy = DeCompress(*texture);
    const std::string path = SharePath();
    // A failed copy or save ends here, so the share sheet is not given the path of a picture that
    // was not written.
    if (!copy || !copy->SavePng(path)) return;
    engine::Log::Info("The special level's picture is at " + path);
    // On other platforms the saved file and the log line are the whole result.
    if (PlatformInfo::IsAndroid() || PlatformInfo::IsIOS()) platform::ShareSheet().ShareImage(path);
}
