/*
 * Builds the monthly pass banner and main screen icon in code and registers them, with the pass's
 * popups and creatures, as named templates. Each of the two builders receives an empty root, adds
 * components and children, and stores handles to the parts in the view component, which works
 * through those handles afterwards. Caption and Picture make the plain text and image parts; the
 * icon builder also hangs a drawer with three elements below itself. Animator handles are set only
 * where the controller loaded, so a view can tell a missing animation by its empty handle.
 */
#include "monthlypass/MonthlyPassTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "monthlypass/MonthlyPassBuyPremiumPopup.h"
#include "monthlypass/MonthlyPassCreatures.h"
#include "monthlypass/MonthlyPassDoor.h"
#include "monthlypass/MonthlyPassDrawer.h"
#include "monthlypass/MonthlyPassInfoPopup.h"
#include "monthlypass/MonthlyPassQuestsUIResources.h"
#include "monthlypass/MonthlyPassMainPopup.h"
#include "monthlypass/MonthlyPassPremiumActivatedPopup.h"
#include "monthlypass/MonthlyPassViewData.h"

namespace MonthlyPass::View {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;

namespace {

// Text is centred in its box and takes no raycasts, so a tap on a caption reaches the button
// behind it.
engine::Text* Caption(GameObject* parent, const char* name, const std::string& text, float size, engine::Vector2 box,
                      engine::Vector2 at) {
    GameObject* o = DefaultControls::CreateText(parent, name, text, size);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetSizeDelta(box);
    rt->SetAnchoredPosition(at);
    auto* label = o->GetComponent<engine::Text>();
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

void BuildBanner(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({500, 76});
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(Color::FromRGBA8(58, 46, 110));
    // The background image is the button's target, so the whole banner area can be tapped and not
    // just its texts.
    root.AddComponent<engine::Button>()->SetTargetGraphic(image);
    auto* banner = root.AddComponent<MonthlyPassMainScreenBanner>();
    Caption(&root, "Title", KLocalization::Get("monthly_pass_title"), 20, {200, 24}, {-130, 22});
    MonthlyPassProgressBar* bar = MonthlyPassProgressBar::Create(root, 460);
    bar->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -10});
    // The bar is built 460 wide and shown at 0.8, which makes it 368 wide inside the 500 wide
    // banner.
    bar->gameObject().transform().SetLocalScale({0.8f, 0.8f, 1});
    // The bar's level-up plays on the banner.
    auto* animator = bar->gameObject().AddComponent<engine::Animator>();
    if (animator->LoadController("MonthlyPassBanner")) bar->bannerAnimator = animator->handle<engine::Animator>();
    banner->progressBar = bar->handle<MonthlyPassProgressBar>();
    // Created empty and hidden; the banner gets the handle to fill it in and show it.
    engine::Text* locked = Caption(&root, "LockedText", "", 24, {480, 60}, {0, -8});
    locked->gameObject().SetActive(false);
    banner->lockedText = locked->handle<engine::Text>();
    GameObject* badge = DefaultControls::CreateImage(&root, "CtaBadge", {26, 26}, Color::FromRGBA8(230, 40, 40));
    badge->GetComponent<RectTransform>()->SetAnchoredPosition({236, 26});
    badge->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    // Hidden from the start, and the handle is to the whole object, so the banner switches the
    // badge by activating it.
    badge->SetActive(false);
    banner->ctaBadge = badge->handle();
}

// Without a sprite the picture is a plain area of the given colour. Raycasts are off, so a caller
// that wants taps on it must turn them on again.
engine::Image* Picture(GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 at,
                       engine::SpritePtr sprite, Color colour = Color::White()) {
    GameObject* o = DefaultControls::CreateImage(parent, name, size, colour);
    o->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    auto* image = o->GetComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return image;
}

MonthlyPassDrawerElement* BuildDrawerElement(GameObject* parent, int index, float y) {
    constexpr engine::Vector2 kSize{230, 52};
    GameObject* root = GameObject::Create("Element" + std::to_string(index), parent);
    root->AddComponent<RectTransform>()->SetSizeDelta(kSize);
    root->GetComponent<RectTransform>()->SetAnchoredPosition({0, y});
    auto* animator = root->AddComponent<engine::Animator>();
    const bool animated = animator->LoadController("MonthlyPassDrawerElement");
    auto* element = root->AddComponent<MonthlyPassDrawerElement>();
    if (animated) element->animator = animator->handle<engine::Animator>();
    engine::Image* from = Picture(root, "FromBackground", kSize, {0, 0}, nullptr);
    // Picture turned raycasts off; this background is the button's target graphic and needs them
    // to receive taps.
    from->SetRaycastTarget(true);
    element->fromBackground = from->handle<engine::Image>();
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(from);
    element->button = button->handle<engine::Button>();
    engine::Image* to = Picture(root, "ToBackground", kSize, {0, 0}, nullptr);
    // Same size and place as FromBackground but with alpha 0, so at first the element shows only
    // the first background.
    to->SetColor({1, 1, 1, 0});
    element->toBackground = to->handle<engine::Image>();
    element->icon = Picture(root, "Icon", {42, 42}, {-88, 0}, nullptr)->handle<engine::Image>();
    Picture(root, "BarBack", {150, 16}, {24, 0}, nullptr, Color::FromRGBA8(40, 30, 60));
    // Both bar pictures are centred on the same point; 146 by 12 inside 150 by 16 leaves a rim of
    // 2 units on every side.
    engine::Image* fill = Picture(root, "BarFill", {146, 12}, {24, 0}, nullptr, Color::FromRGBA8(90, 210, 90));
    // A filled image shows progress by its fill amount, so the bar keeps its size and the rim
    // stays even.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    element->barFill = fill->handle<engine::Image>();
    GameObject* tick = &Picture(root, "Checkmark", {30, 30}, {98, 0}, nullptr, Color::FromRGBA8(60, 190, 80))->gameObject();
    // The tick is a child of the checkmark picture, so hiding or showing that one object covers
    // both.
    Caption(tick, "Tick", "v", 22, {30, 30}, {0, 0});
    tick->SetActive(false);
    element->checkmark = tick->handle();
    return element;
}

MonthlyPassDrawer* BuildDrawer(GameObject& icon) {
    // A child of the icon's root, so it moves with the icon but stays outside the face that the
    // button animates.
    GameObject* root = GameObject::Create("Drawer", &icon);
    root->AddComponent<RectTransform>()->SetSizeDelta({250, 190});
    // Hangs below the icon, towards the screen's middle.
    root->GetComponent<RectTransform>()->SetAnchoredPosition({-90, -150});
    auto* animator = root->AddComponent<engine::Animator>();
    const bool animated = animator->LoadController("MonthlyPassDrawer");
    auto* drawer = root->AddComponent<MonthlyPassDrawer>();
    if (animated) drawer->animator = animator->handle<engine::Animator>();
    // The drawer keeps just the address, so the shipped resources must outlive it.
    drawer->uiResources = &MonthlyPassQuestsUIResources::Shipped();
    engine::Image* panel = Picture(root, "Panel", {250, 190}, {0, 0},
                                   engine::Sprite::Load("Resources/Sprites/MonthlyPass/drawer_panel"));
    // The rows sit at 60, 0 and -60. With elements 52 high that leaves gaps of 8, and the three
    // span 172 of the panel's 190.
    for (int i = 0; i < 3; ++i)
        drawer->elements.push_back(
            BuildDrawerElement(&panel->gameObject(), i, 60 - 60.f * static_cast<float>(i))->handle<MonthlyPassDrawerElement>());
    // Closed until the animator opens it, also where the animator is missing.
    if (!animated) panel->transform().SetLocalScale({0, 0, 1});
    return drawer;
}

void BuildIcon(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({84, 84});
    auto* animator = root.AddComponent<engine::Animator>();
    const bool animated = animator->LoadController("MonthlyPassMainScreenIcon");
    // An invisible catcher: only the face squishes, the drawer hanging from the icon does not.
    auto* catcher = root.AddComponent<engine::Image>();
    catcher->SetColor({1, 1, 1, 0});
    auto* button = root.AddComponent<engine::Button>();
    auto* icon = root.AddComponent<MonthlyPassMainScreenIcon>();
    if (animated) icon->animator = animator->handle<engine::Animator>();
    icon->button = button->handle<engine::Button>();
    engine::Image* face = Picture(&root, "Face", {84, 84}, {0, 0}, nullptr, Color::FromRGBA8(58, 46, 110));
    // The button sits on the root but targets the face. Badge and timer are children of the face
    // and follow its press effect, while the drawer, a child of the root, keeps its size.
    button->SetTargetGraphic(face);
    Picture(&face->gameObject(), "Badge", {50, 50}, {0, 12}, engine::Sprite::Load("Resources/Sprites/MonthlyPass/quest_group_b"));
    engine::Text* time = Caption(&face->gameObject(), "Timer", "", 15, {84, 24}, {0, -24});
    // The timer component lives on the text's own object and needs the text handle to write to;
    // the icon reaches it through timerUI.
    auto* timer = time->gameObject().AddComponent<TimerUI>();
    timer->text = time->handle<engine::Text>();
    icon->timerUI = timer->handle<TimerUI>();
    icon->drawer = BuildDrawer(root)->handle<MonthlyPassDrawer>();
}

}  // namespace

// The strings are the keys under which the banner and icon are asked for, so a renamed key must
// change at both ends. Registration has to run before the first request for one of these
// templates.
void MonthlyPassTemplates::Register() {
    MonthlyPassMainPopup::RegisterTemplate();
    MonthlyPassBuyPremiumPopup::RegisterTemplate();
    MonthlyPassPremiumActivatedPopup::RegisterTemplate();
    engine::Templates::Register("MonthlyPassMainScreenBanner", BuildBanner);
    engine::Templates::Register("MonthlyPassMainScreenIcon", BuildIcon);
    MonthlyPassInfoPopup::RegisterTemplate();
    MonthlyPassCreatureController::RegisterTemplate();
    MonthlyPassOpenDoorPopup::RegisterTemplate();
    MonthlyPassOpenDoorAfterVideoPopup::RegisterTemplate();
}

}  // namespace MonthlyPass::View
