// The shooter shop's three popups: their templates and what they show.
#include <algorithm>
#include <any>
#include <cctype>
#include <memory>
#include <string>

#include "engine/Templates.h"
#include "engine/anim/Tween.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "gameplay/specials/shooters/CustomScroll.h"
#include "gameplay/specials/shooters/ShooterArt.h"
#include "gameplay/specials/shooters/GemAdButton.h"
#include "gameplay/specials/shooters/PopupNoCoinsShooter.h"
#include "gameplay/specials/shooters/PopupShooterDescription.h"
#include "gameplay/specials/shooters/PopupShooterShop.h"
#include "gameplay/specials/shooters/ShooterShopIcon.h"
#include "gameplay/specials/shooters/ShooterTemplates.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::Vector2;

// Reads one positional argument. Both an index past the end and a value of another type give null,
// so callers simply skip that part. The type must match exactly: a const char* put in the list is
// not found as a std::string. The pointer leads into `params` and is valid only as long as that
// list is.
template <class T>
const T* Param(const KPopup::Parameters& params, size_t index) {
    return index < params.size() ? std::any_cast<T>(&params[index]) : nullptr;
}

engine::Handle<engine::Button> CloseButton(GameObject* panel) {
    return PopupText::CloseButton(*panel)->GetComponent<engine::Button>()->handle<engine::Button>();
}

// `parts.lines` is read in the order of `look.lines`: 0 is the title, 1 the description. Changing
// one order means changing the other. The texts, the price and the clip stay empty here, since
// OnShow fills them.
void BuildDescription(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupShooterDescription>(root);
    PlainPopupPanel look;
    look.size = {480, 640};
    look.colour = Color::FromRGBA8(46, 52, 78);
    look.lines = {{"Title", 34, -50, 56}, {"Description", 22, -420, 110}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    popup->titleText = parts.lines[0];
    popup->description = parts.lines[1];

    // The frame is 404 by 232 and the picture in it 384 by 216 (16:9), which leaves a dark rim of
    // 10 at each side and 8 above and below.
    GameObject* video = DefaultControls::CreateImage(parts.panel, "VideoFrame", {404, 232}, Color::FromRGBA8(20, 24, 40));
    engine::Resize(video, {404, 232}, {0, 90});
    video->GetComponent<engine::Image>()->SetRaycastTarget(false);
    GameObject* screen = GameObject::Create("Video", video);
    engine::Resize(screen, {384, 216}, {0, 0});
    auto* raw = screen->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    popup->image = raw->handle<engine::RawImage>();
    auto* player = screen->AddComponent<engine::VideoPlayer>();
    // There is no clip yet at this point; ShowClip sets one and starts the playback itself.
    player->playOnAwake = false;
    player->isLooping = true;
    popup->videoPlayer = player->handle<engine::VideoPlayer>();

    GameObject* choose = DefaultControls::CreateButton(parts.panel, "ChooseButton", "", {240, 76});
    engine::Resize(choose, {240, 76}, {0, -250});
    choose->GetComponent<engine::Image>()->SetColor(Color::FromRGBA8(70, 170, 80));
    popup->chooseButton = choose->GetComponent<engine::Button>()->handle<engine::Button>();
    if (auto* label = choose->FindChild("Text")) popup->chooseButtonText = label->GetComponent<engine::Text>()->handle<engine::Text>();

    // Same size and place as the choose button. The two are alternatives, and OnShow leaves only
    // one of them active.
    GameObject* buy = DefaultControls::CreateButton(parts.panel, "BuyButton", "", {240, 76});
    engine::Resize(buy, {240, 76}, {0, -250});
    buy->GetComponent<engine::Image>()->SetColor(Color::FromRGBA8(60, 150, 220));
    // The gem and the price stand in for the button's own label.
    if (GameObject* text = buy->FindChild("Text")) GameObject::Destroy(text);
    GameObject* gem = DefaultControls::CreateImage(buy, "Gem", {36, 36}, Color::White());
    engine::Resize(gem, {36, 36}, {-55, 0});
    // The gem and the price take no raycasts, so a tap on them reaches the button.
    gem->GetComponent<engine::Image>()->SetRaycastTarget(false);
    gem->GetComponent<engine::Image>()->SetSprite(ShooterArt::Gem());
    GameObject* priceText = DefaultControls::CreateText(buy, "Price", "", 32, Color::White());
    engine::Resize(priceText, {120, 60}, {20, 0});
    priceText->GetComponent<engine::Text>()->SetRaycastTarget(false);
    popup->price = priceText->GetComponent<engine::Text>()->handle<engine::Text>();
    popup->buyButton = buy->GetComponent<engine::Button>()->handle<engine::Button>();

    popup->closeButton = CloseButton(parts.panel);
    PopupText::DefaultAnimator(root, "PopupDefault");
}

void BuildNoCoins(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupNoCoinsShooter>(root);
    PlainPopupPanel look;
    look.size = {440, 320};
    look.colour = Color::FromRGBA8(46, 52, 78);
    look.lines = {{"Title", 32, -55, 60}, {"InfoText", 24, -150, 110}};
    look.buttons = {{"ButtonOk", "OK", 0, 170, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    // The title is the same for every shooter and is set once here; OnShow writes only the info
    // text.
    parts.lines[0]->SetText(KLocalization::Get("not_enough_gems"));
    popup->infoText = parts.lines[1];
    popup->closeButton = CloseButton(parts.panel);
    if (auto* ok = parts.buttons[0].get()) ok->onClick.AddListener(PlainPopupPanel::Call<PopupBase>(*popup, &PopupBase::Close));
    PopupText::DefaultAnimator(root, "PopupDefault");
}

void BuildShop(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupShooterShop>(root);
    PlainPopupPanel look;
    look.size = {520, 820};
    look.colour = Color::FromRGBA8(36, 62, 110);
    look.lines = {{"Title", 34, -45, 56}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("homescreen_tab_shooters"));
    // The module comes from its own template, which PopupShooterShop::RegisterTemplate registers.
    // Without it the handle stays empty and OnShow has nothing to fill.
    GameObject* module = engine::Templates::Instantiate(ShooterShopModule::TemplateName, parts.panel);
    if (module) {
        engine::Resize(module, {500, 730}, {0, -30});
        popup->shooterShopModule = module->GetComponent<ShooterShopModule>()->handle<ShooterShopModule>();
    }
    popup->closeButton = CloseButton(parts.panel);
    PopupText::DefaultAnimator(root, "PopupDefault");
}

}  // namespace

void PopupShooterDescription::RegisterTemplate() {
    engine::Templates::Register("PopupShooterDescription", BuildDescription);
}

void PopupNoCoinsShooter::RegisterTemplate() { engine::Templates::Register("PopupNoCoinsShooter", BuildNoCoins); }

void PopupShooterShop::RegisterTemplate() {
    // BuildShop instantiates the module by name, so the templates of the card and the module are
    // registered along with the popup's.
    ShooterShopIcon::RegisterTemplate();
    ShooterShopModule::RegisterTemplate();
    engine::Templates::Register("PopupShooterShop", BuildShop);
}

// The arguments by position: title, description, price in gems, action of the main button, try
// flag, preview clip. One that is absent or of another type leaves its part of the popup as it
// was, except for the price and the try flag, which have defaults below.
void PopupShooterDescription::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (const auto* title = Param<std::string>(params, 0); title && titleText) titleText->SetText(*title);
    if (const auto* text = Param<std::string>(params, 1); text && description) description->SetText(*text);
    const int32_t* gems = Param<int32_t>(params, 2);
    const auto* action = Param<std::function<void()>>(params, 3);
    // A price of 0 means there is nothing to pay: the card passes 0 for an owned shooter and for a
    // try-out, which brings up the choose button. A price of 250 brings up the buy button. No
    // price at all also counts as buy mode, with the price text left alone.
    const bool buyMode = !gems || *gems != 0;
    const engine::Handle<engine::Button>& main = buyMode ? buyButton : chooseButton;
    if (engine::Button* button = main.get(); button && action && *action) {
        // The action replaces the earlier one. Without the removal, a popup shown again would run
        // the previous shooter's action as well.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*action);
    }
    if (engine::Button* b = buyButton.get()) b->gameObject().SetActive(buyMode);
    if (engine::Button* b = chooseButton.get()) b->gameObject().SetActive(!buyMode);
    if (gems && buyMode && price) price->SetText(std::to_string(*gems));
    const bool* tryFlag = Param<bool>(params, 4);
    // The caption is set in buy mode too, where its button is hidden. A missing try flag reads as
    // false and gives "choose".
    if (chooseButtonText) chooseButtonText->SetText(KLocalization::Get(tryFlag && *tryFlag ? "try_me_1" : "choose"));
    // An empty std::any, as the card sends when its clip did not load, comes back as null here, so
    // the popup opens without starting a preview.
    if (const auto* clip = Param<std::shared_ptr<engine::VideoClip>>(params, 5); clip && *clip) ShowClip(*clip);
}

void PopupShooterDescription::ShowClip(const std::shared_ptr<engine::VideoClip>& clip) {
    engine::VideoPlayer* player = videoPlayer.get();
    engine::RawImage* raw = image.get();
    if (!player || !raw) return;
    // A fresh picture for the new clip, so the previous preview does not flash.
    player->SetTargetTexture(nullptr);
    player->SetClip(clip);
    player->Prepare();
    // The texture is taken from the player only after the new clip has been set and prepared.
    raw->SetTexture(player->texture());
    raw->SetAlpha(0);
    // A fade still running from an earlier clip would go on changing the alpha together with the
    // new one, so it is ended first.
    engine::Tween::Kill(raw);
    // InExpo keeps the picture almost invisible at first, about 3% at half time on the usual
    // curve, and brings it up near the end.
    engine::Tween::Fade(*raw, 1, VideoFadeSeconds).SetEase(engine::Ease::InExpo);
    player->Play();
}

void PopupNoCoinsShooter::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (const auto* name = Param<std::string>(params, 0); name && infoText) {
        std::string key = *name;
        // The localization key is the shooter's name in lower case: "Gun" gives
        // "gun_shooter_name". The lambda takes unsigned char because std::tolower is undefined for
        // negative values.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string text = KLocalization::Get("but_you_can_play_with");
        const std::string item = KLocalization::Get(key + "_shooter_name");
        // The search goes on behind the inserted name. A name that itself contained "[ITEM]" would
        // otherwise be replaced without end. The 6 is the length of "[ITEM]".
        for (size_t at = text.find("[ITEM]"); at != std::string::npos; at = text.find("[ITEM]", at + item.size()))
            text.replace(at, 6, item);
        infoText->SetText(text);
    }
    // Logged on each showing, also when no name was passed.
    ShooterShopIcon::LogFunnel("open_no_coins");
}

void PopupShooterShop::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // The arguments go on to the module unchanged, so their order is the one Initialize reads.
    if (ShooterShopModule* module = shooterShopModule.get()) module->Initialize(params);
}

// Popups and their parts are instantiated by template name, so this has to run before the first of
// them is opened. The card and the module come in through PopupShooterShop.
void ShooterTemplates::Register() {
    GemAdButton::RegisterTemplate();
    CustomScroll::RegisterTemplate();
    PopupShooterDescription::RegisterTemplate();
    PopupNoCoinsShooter::RegisterTemplate();
    PopupShooterShop::RegisterTemplate();
}
