/*
 * Builds the makeover's visuals in code and registers their builders by name with
 * engine::Templates. Register is the entry point: it covers the figure, the headpiece parts found
 * in the catalogue, and the popups with their list cards. The popups share BaseLayout, which makes
 * the common panel and lists the figure's template under a key; small helpers create shapes, texts
 * and buttons, and the builders hand the results to controller components as handles. DressAvatar
 * instantiates the registered figure and so depends on Register having run, while BuildMapButton
 * builds straight into the HUD without a template.
 */
#include "events/skins/MakeoverTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "events/skins/PlayerSkinController.h"
#include "events/skins/PlayerSkinData.h"
#include "events/skins/PlayerSkinItemController.h"
#include "events/skins/PlayerSkinMapHandler.h"
#include "events/skins/PlayerSkinSelection.h"
#include "events/skins/PopupMakeoverItemPurchased.h"
#include "events/skins/PopupMakeoverPurchase.h"
#include "events/skins/PopupMakeoverSelection.h"
#include "events/skins/UIPlayerSkinItemOffer.h"
#include "events/skins/UIPlayerSkinItemSelection.h"
#include "foundation/KLocalization.h"
#include "map/scene/KPlayerAvatar.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::Vector2;
using Popups = KSingletonePopupController;

const Color kPanel = Color::FromRGBA8(70, 40, 96);
const Color kCard = Color::FromRGBA8(250, 240, 250);
const Color kGold = Color::FromRGBA8(250, 205, 70);
const Color kRose = Color::FromRGBA8(240, 120, 170);
// Picture appends its path directly to this text, so the closing slash has to stay.
const std::string kSprites = "Resources/Skins/Player/Sprites/";

// The heroine's head part: where the default tiara and every headpiece template sit.
constexpr Vector2 kHeadpieceAt{0, 118};
// Around kHeadpieceAt this spans heights 83 to 153. It overlaps the top of the face disc, which
// reaches 99, and stays inside the figure, whose top is at 160.
constexpr Vector2 kHeadpieceSize{90, 70};

// Gives an empty pointer when the picture cannot be loaded. A loaded sprite is named by its path
// without the folder prefix, for example Popups/stand_default.
engine::SpritePtr Picture(const std::string& path) {
    engine::SpritePtr sprite = engine::Sprite::Load(kSprites + path);
    if (sprite) sprite->SetName(path);
    return sprite;
}

// Without a sprite the object keeps the look CreateShape gave it. The returned object belongs to
// `parent`; callers use it to hang further children on or to fetch its Image.
GameObject* Block(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, Color colour,
                  engine::SpritePtr sprite = nullptr) {
    GameObject* object = DefaultControls::CreateShape(parent, name, size, at, colour);
    if (sprite) object->GetComponent<engine::Image>()->SetSprite(std::move(sprite));
    return object;
}

// CreateText receives neither box nor position, so both are set afterwards. The anchor is the
// parent's centre, so `at` counts from there and {0, 0} puts the text in the middle.
engine::Handle<engine::Text> Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                                   Vector2 box, Vector2 at, Color colour = Color::White()) {
    GameObject* object = DefaultControls::CreateText(parent, name, text, size, colour);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, box, at);
    return object->GetComponent<engine::Text>()->handle<engine::Text>();
}

// The caption is a Text inside the button rather than part of the returned handle. OfferCard
// relies on this when it searches the button's children for the text that shows the price.
engine::Handle<engine::Button> Button(GameObject* parent, const std::string& name, const std::string& label,
                                      Vector2 size, Vector2 at) {
    GameObject* object = DefaultControls::CreateButton(parent, name, label, size);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, at);
    return object->GetComponent<engine::Button>()->handle<engine::Button>();
}

// Makes one body part: a shape plus the controller type that dresses it. The slot and key are
// written after AddComponent has returned, so the controller cannot rely on them while it is being
// added.
template <class Controller>
Controller* Part(GameObject* figure, const std::string& name, Vector2 size, Vector2 at, PlayerSkinItemType slot,
                 const std::string& key, Color colour = Color::White()) {
    GameObject* object = Block(figure, name, size, at, colour);
    auto* controller = object->AddComponent<Controller>();
    controller->itemType = slot;
    controller->key = key;
    return controller;
}

// Turns an empty root into the heroine. The parts come first, the touch area over them next and
// PlayerSkinController at the end; a new part has to be added before that controller.
void BuildFigure(GameObject& root) {
    engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {220, 320}, {0, 0});
    auto* animator = root.AddComponent<engine::Animator>();
    animator->LoadController("LioraMakeover");
    Block(&root, "Shadow", {150, 30}, {0, -150}, Color{0, 0, 0, 0.3f}, engine::Sprite::Disc());
    Part<PlayerSkinImageController>(&root, "Staff", {70, 260}, {82, -20}, PlayerSkinItemType::Staff, "Staff");
    Part<PlayerSkinSpriteController>(&root, "Cape", {170, 220}, {0, -40}, PlayerSkinItemType::Shoulders, "Cape");
    Part<PlayerSkinImageController>(&root, "Dress", {150, 190}, {0, -55}, PlayerSkinItemType::Body, "Dress");
    // Hair shares the Head slot with the headpiece below, so the slot alone does not identify a
    // part: the key tells the two apart and must stay different.
    Part<PlayerSkinImageController>(&root, "Hair", {120, 120}, {0, 70}, PlayerSkinItemType::Head, "Hair");
    Block(&root, "Face", {74, 74}, {0, 62}, Color::FromRGBA8(250, 215, 180), engine::Sprite::Disc());
    auto* headpiece = Part<PlayerSkinTemplateController>(&root, "Headpiece", kHeadpieceSize, kHeadpieceAt,
                                                         PlayerSkinItemType::Head, "Headpiece");
    // Shows the default tiara from the start, at the same place and size that the registered
    // headpiece templates use, so a replacement lands exactly where it was.
    headpiece->gameObject().GetComponent<engine::Image>()->SetSprite(Picture("amazonian_princess_tiara"));

    // One button covers the whole 220 by 320 figure, so a tap on any part of it counts as choosing
    // the heroine. Its image is kept but made fully transparent, leaving the figure visible
    // through it.
    GameObject* touch = DefaultControls::CreateButton(&root, "SkinSelection", "", {220, 320});
    engine::PlaceAtKeepingPivot(touch, {0.5f, 0.5f}, {220, 320}, {0, 0});
    touch->GetComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0});
    auto* selection = touch->AddComponent<PlayerSkinSelection>();
    selection->selectionButton = touch->GetComponent<engine::Button>()->handle<engine::Button>();
    // This is the point LioraMakeover::InitializedTutorial hands to the spotlight popup, so the
    // tutorial highlights the same area that takes the taps.
    selection->makeoverSpotlightPoint = touch->handle();
    // Last, so that it finds every part when it wakes.
    auto* controller = root.AddComponent<PlayerSkinController>();
    controller->lioraAnimator = animator->handle<engine::Animator>();
}

// Every headpiece template named by the catalogue's items.
void RegisterItemParts() {
    // The catalogue is walked at once, during registration, so an item missing from it at that
    // moment gets no template here.
    for (const auto& [id, skin] : PlayerSkinData::ExistingSkins())
        for (const PlayerSkinItemPair& pair : skin.items) {
            if (!pair.value) continue;
            for (const TextTemplatePair& part : pair.value->templates) {
                // Drops the first nine characters, the length of SkinPart_, so SkinPart_crown
                // would give the picture crown. The prefix itself is not compared, and substr
                // throws std::out_of_range for a shorter name, so template names must carry it.
                const std::string picture = part.Template.substr(std::string("SkinPart_").size());
                // Picture name, key and slot are captured as copies, so the builder holds no
                // reference to the loop's variables or to catalogue entries when it runs later.
                engine::Templates::Register(part.Template, [picture, key = part.Key, slot = pair.key](GameObject& root) {
                    engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, kHeadpieceSize, kHeadpieceAt);
                    auto* image = root.AddComponent<engine::Image>();
                    image->SetSprite(Picture(picture));
                    // The headpiece must not take taps, since it sits within the area of the
                    // figure's SkinSelection button.
                    image->SetRaycastTarget(false);
                    auto* controller = root.AddComponent<PlayerSkinTemplateController>();
                    controller->itemType = slot;
                    controller->key = key;
                });
            }
        }
}

// The panel, title banner, stand and figure spot every makeover popup has.
GameObject* BaseLayout(GameObject& root, PopupMakeoverBase& popup, Vector2 size, const std::string& titleKey) {
    // The panel built here, not the root, is what the function returns. Each popup puts its own
    // content under it, so that positions refer to the panel and move with it.
    PlainPopupPanel panel;
    panel.size = size;
    panel.colour = kPanel;
    GameObject* body = panel.Build(root).panel;
    popup.closeButton = PopupText::CloseButton(*body)->GetComponent<engine::Button>()->handle<engine::Button>();
    // Hung from the panel's top edge, where InitUI puts it.
    GameObject* holder = DefaultControls::CreateImage(body, "TitleHolder", {400, 90}, Color::White());
    // Anchor and pivot are both at the top middle, so the holder's upper edge lies 36 units below
    // the panel's, whatever the panel's height.
    engine::PlaceWithPivot(holder, {0.5f, 1}, {0.5f, 1}, {400, 90}, {0, -36});
    holder->GetComponent<engine::Image>()->SetRaycastTarget(false);
    popup.titleHolder = holder->GetComponent<engine::Image>()->handle<engine::Image>();
    popup.titleText = Label(holder, "TitleText", KLocalization::Get(titleKey), 34, {380, 70}, {0, 0});
    // The centre is worked out from the panel's height to keep the same gap at the top. At 900 it
    // is 350, so the banner reaches 435 of 450; at 760 it is 280 and reaches 365 of 380.
    GameObject* banner = Block(body, "TitleBanner", {size.x - 20, 170}, {0, size.y / 2 - 100}, Color{1, 1, 1, 0.5f});
    popup.titleBanner = banner->GetComponent<engine::Image>()->handle<engine::Image>();
    // The banner is created after the close button and the title holder, so it is moved to the
    // first sibling place to lie behind them.
    banner->SetSiblingIndex(0);
    // Stand positions are heights above the panel's bottom edge; the heroine stands on it.
    GameObject* standImage = DefaultControls::CreateImage(body, "StandImage", {240, 90}, Color::White());
    engine::PlaceWithPivot(standImage, {0.5f, 0}, {0.5f, 0.5f}, {240, 90}, {0, 200});
    standImage->GetComponent<engine::Image>()->SetRaycastTarget(false);
    popup.standImage = standImage->GetComponent<engine::Image>()->handle<engine::Image>();
    // A figure of 320 units centred 150 above the stand's centre has its lower edge 10 units below
    // that centre, which puts the feet on the stand image. Changing the figure's height means
    // changing this offset too.
    GameObject* stand = engine::CreatePlaced(standImage, "StandPoint", {0.5f, 0.5f}, {220, 320}, {0, 150});
    popup.standPoint = stand->handle();
    popup.defaultColor = Color::White();
    popup.completedColor = kGold;
    // The same text serves as the lookup key and as the file name under Popups, so renaming a
    // picture also renames its key in popup.images.
    for (const char* key : {"stand_default", "stand_complete", "title_default", "title_complete", "header_portrait"})
        popup.images.push_back({key, Picture(std::string("Popups/") + key)});
    // Only the template's name is stored, so the popup can be registered without a figure existing
    // yet.
    popup.templates.push_back({"liora", MakeoverTemplates::figureTemplate});
    popup.popupBaseAnimator = PopupText::DefaultAnimator(root, "PopupDefault");
    return body;
}

// Builds one offer card at its parent's centre; the caller records separately where it belongs.
// Price, old price and discount texts start empty, and `index` only makes the object's name
// distinct.
UIPlayerSkinItemOffer* OfferCard(GameObject* parent, int index) {
    GameObject* card = Block(parent, "ItemOffer" + std::to_string(index), {112, 190}, {0, 0}, kCard,
                             engine::Sprite::RoundedBox(14));
    auto* offer = card->AddComponent<UIPlayerSkinItemOffer>();
    auto* animator = card->AddComponent<engine::Animator>();
    // The handle is set only if the controller loads. Otherwise itemAnimator stays empty although
    // the Animator component is on the card, so users of the handle have to allow for that.
    if (animator->LoadController("MakeoverItemCard")) offer->itemAnimator = animator->handle<engine::Animator>();
    offer->itemImage = Block(card, "ItemImage", {84, 84}, {0, 36}, Color::White())
                           ->GetComponent<engine::Image>()
                           ->handle<engine::Image>();
    GameObject* freePanel = Block(card, "FreePanel", {100, 24}, {0, 88}, kRose);
    Label(freePanel, "Text", KLocalization::Get("free"), 18, {100, 24}, {0, 0});
    offer->freePanel = freePanel->handle();
    // The badge hangs over the card's corner on purpose of its numbers: centred at {38, 72} with a
    // radius of 28, it reaches 66 and 100, while the card ends at 56 and 95.
    GameObject* badge = Block(card, "DiscountBadge", {56, 56}, {38, 72}, Color::FromRGBA8(220, 50, 60),
                              engine::Sprite::Disc());
    offer->discountValueText = Label(badge, "DiscountValue", "", 14, {56, 50}, {0, 0});
    offer->discountBadgePanel = badge->handle();
    offer->oldPriceText = Label(card, "OldPrice", "", 18, {100, 24}, {0, -16}, Color::FromRGBA8(150, 120, 150));
    engine::Handle<engine::Button> buy = Button(card, "BuyButton", "", {100, 40}, {0, -50});
    offer->buyButton = buy;
    // The price is written on the buy button itself, so priceText points to the button's own
    // caption. It stays empty if the handle or the caption cannot be found.
    if (engine::Button* b = buy.get())
        if (auto* text = b->gameObject().GetComponentInChildren<engine::Text>()) offer->priceText = text->handle<engine::Text>();
    GameObject* toggle = DefaultControls::CreateToggle(card, "TryToggle", KLocalization::Get("makeover_try"));
    engine::PlaceAtKeepingPivot(toggle, {0.5f, 0.5f}, {100, 26}, {0, -84});
    offer->tryToggle = toggle->GetComponent<engine::Toggle>()->handle<engine::Toggle>();
    return offer;
}

// The template's name is taken from the popup type through PopupTypeName, so there is no second
// spelling of it here to keep in step with the enum. The other two popups do the same.
void RegisterPurchase() {
    engine::Templates::Register(std::string(Popups::PopupTypeName(Popups::PopupType::PopupMakeoverPurchase)),
                                [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupMakeoverPurchase>(root);
        GameObject* body = BaseLayout(root, *popup, {520, 900}, "makeover_purchase_title");
        popup->lioraPositionPortrait = {0, 400};
        // Repeats the position at which HeadpieceStand is created just below; the two pairs need
        // to be changed together to stay equal.
        popup->headpiecePositionPortrait = {150, 60};
        popup->headpieceStand = Block(body, "HeadpieceStand", {90, 40}, {150, 60}, Color::FromRGBA8(170, 150, 200),
                                      engine::Sprite::RoundedBox(10))
                                    ->GetComponent<engine::Image>()
                                    ->handle<engine::Image>();
        for (const auto& [name, corner] : {std::pair{"LeftLamp", Vector2{0, 1}}, std::pair{"RightLamp", Vector2{1, 1}}}) {
            GameObject* lamp = DefaultControls::CreateImage(body, name, {30, 60}, kGold);
            // Anchored to a top corner with a centred pivot and no offset, each lamp has its
            // middle exactly on the corner, so part of it stands out beyond the panel.
            engine::PlaceWithPivot(lamp, corner, {0.5f, 0.5f}, {30, 60}, {0, 0});
            lamp->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
            lamp->GetComponent<engine::Image>()->SetRaycastTarget(false);
            (corner.x == 0 ? popup->leftLamp : popup->rightLamp) = lamp->handle();
        }
        GameObject* holder = engine::CreatePlaced(body, "ItemsHolder", {0.5f, 0.5f}, {500, 220}, {0, -200});
        popup->itemsHolder = holder->handle();
        // Cards and positions are pushed in the same pass, so entry k of one list belongs to entry
        // k of the other. The positions are -180, -60, 60 and 180: cards 112 wide leave gaps of 8,
        // and the outer edges at 236 stay inside the holder's 250.
        for (int k = 0; k < 4; ++k) {
            popup->itemOffers.push_back(OfferCard(holder, k)->handle<UIPlayerSkinItemOffer>());
            popup->cardPositionsPortrait.push_back({-180.f + 120.f * static_cast<float>(k), 0});
        }
        // The bonus is a card of its own type, kept apart from itemOffers: it has a picture and an
        // animation but no price, button or try toggle.
        GameObject* bonus = Block(body, "BonusItem", {90, 90}, {-170, 120}, kCard, engine::Sprite::RoundedBox(14));
        auto* bonusCard = bonus->AddComponent<UIPlayerSkinBonusItem>();
        bonusCard->itemImage = Block(bonus, "ItemImage", {70, 70}, {0, 0}, Color::White())
                                   ->GetComponent<engine::Image>()
                                   ->handle<engine::Image>();
        auto* bonusAnimator = bonus->AddComponent<engine::Animator>();
        if (bonusAnimator->LoadController("MakeoverItemCard"))
            bonusCard->itemAnimator = bonusAnimator->handle<engine::Animator>();
        popup->itemBonus = bonusCard->handle<UIPlayerSkinBonusItem>();
        popup->bonusItemInfo = Label(body, "BonusItemInfo", KLocalization::Get("makeover_bonus_info"), 18, {140, 50},
                                     {-170, 55});
        popup->skinningInfo = Label(body, "SkinningInfo", KLocalization::Get("makeover_skinning_info"), 20,
                                    {460, 40}, {0, -80});
        popup->completeLookButton =
            Button(body, "CompleteLookButton", KLocalization::Get("makeover_complete_look"), {240, 56}, {0, -360});
        GameObject* cyber = Block(body, "CyberMondayPanel", {200, 50}, {150, 180}, kRose, engine::Sprite::RoundedBox(10));
        Label(cyber, "Text", KLocalization::Get("makeover_cyber_monday"), 20, {200, 50}, {0, 0});
        popup->cyberMondayPanel = cyber->handle();
    });
}

// Registers the two list cards as well as the popup, because the popup refers to them by template
// name and fills its list from those names.
void RegisterSelection() {
    engine::Templates::Register(MakeoverTemplates::selectionCardTemplate, [](GameObject& root) {
        engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {460, 110}, {0, 0});
        auto* image = root.AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::RoundedBox(14));
        image->SetColor(kCard);
        auto* card = root.AddComponent<UIPlayerSkinItemSelection>();
        auto* button = root.AddComponent<engine::Button>();
        card->selectionButton = button->handle<engine::Button>();
        auto* animator = root.AddComponent<engine::Animator>();
        if (animator->LoadController("MakeoverItemCard")) card->animator = animator->handle<engine::Animator>();
        card->skinNameText = Label(&root, "SkinName", "", 24, {200, 40}, {-120, 0}, kPanel);
        card->normalColor = kPanel;
        card->completedColor = Color::FromRGBA8(200, 140, 20);
        GameObject* done = Block(&root, "CompletedPanel", {40, 40}, {-210, 34}, kGold, engine::Sprite::Disc());
        card->completedPanel = done->handle();
        // Picture k on the card shows slot k, so this order decides how the outfit reads from left
        // to right. The loop below runs to four and has to follow the array's length.
        const PlayerSkinItemType slots[] = {PlayerSkinItemType::Head, PlayerSkinItemType::Shoulders,
                                            PlayerSkinItemType::Body, PlayerSkinItemType::Staff};
        for (int k = 0; k < 4; ++k) {
            // The centres fall at 20, 78, 136 and 194. The last picture, 52 wide, ends at 220,
            // still inside the card's half width of 230; a fifth slot at this spacing would not
            // fit.
            const Vector2 at{20.f + 58.f * static_cast<float>(k), 0};
            SkinSlotImagePair pair;
            pair.Key = slots[k];
            pair.manequinImage = Block(&root, "Manequin" + std::to_string(k), {52, 52}, at,
                                       Color::FromRGBA8(210, 200, 220), engine::Sprite::RoundedBox(10))
                                     ->GetComponent<engine::Image>()
                                     ->handle<engine::Image>();
            // Placed after the mannequin at the same centre and 4 units smaller, so the item lies
            // over it and leaves a rim of 2 units on each side.
            pair.itemImage = Block(&root, "Slot" + std::to_string(k), {48, 48}, at, Color::White())
                                 ->GetComponent<engine::Image>()
                                 ->handle<engine::Image>();
            card->slotImages.push_back(pair);
        }
    });
    // Has the same 460 by 110 size as a real card, so both line up in one list, but carries no
    // button or controller and so cannot be chosen.
    engine::Templates::Register(MakeoverTemplates::emptyCardTemplate, [](GameObject& root) {
        engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {460, 110}, {0, 0});
        auto* image = root.AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::RoundedBox(14));
        image->SetColor(Color{1, 1, 1, 0.25f});
        Label(&root, "Text", KLocalization::Get("makeover_more_soon"), 22, {440, 40}, {0, 0});
    });
    engine::Templates::Register(std::string(Popups::PopupTypeName(Popups::PopupType::PopupMakeoverSelection)),
                                [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupMakeoverSelection>(root);
        GameObject* body = BaseLayout(root, *popup, {520, 900}, "makeover_selection_title");
        // Added to the list BaseLayout has already begun with the figure, so the popup finds cards
        // and heroine through the same keyed lookup.
        popup->templates.push_back({"skin_selection", MakeoverTemplates::selectionCardTemplate});
        popup->templates.push_back({"skin_empty", MakeoverTemplates::emptyCardTemplate});
        popup->makeoverButton = Button(body, "MakeoverButton", KLocalization::Get("makeover_preview"), {200, 50},
                                       {0, -60});
        popup->makeoverButtonText = Label(body, "MakeoverButtonText", "", 22, {300, 30}, {0, -100});
        GameObject* list = DefaultControls::CreateScrollView(body, "PortraitPanel", {480, 300});
        engine::PlaceAtKeepingPivot(list, {0.5f, 0.5f}, {480, 300}, {0, -270});
        popup->portraitPanel = list->handle();
        // The scroll view's inner objects are found by name, Content directly under Viewport. If
        // either name differs, portraitContent stays empty and there is no place to hang the
        // cards.
        for (const auto& child : list->children())
            if (child->name() == "Viewport")
                for (const auto& inner : child->children())
                    if (inner->name() == "Content") popup->portraitContent = inner->handle();
    });
}

// The smallest of the popups: the shared layout on a lower panel plus one text. At 760 high the
// lower edge is at -380, so the text, reaching down to -330, keeps 50 units clear.
void RegisterItemPurchased() {
    engine::Templates::Register(std::string(Popups::PopupTypeName(Popups::PopupType::PopupMakeoverItemPurchased)),
                                [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupMakeoverItemPurchased>(root);
        GameObject* body = BaseLayout(root, *popup, {500, 760}, "makeover_item_title");
        popup->skinInfoText = Label(body, "SkinInfoText", "", 28, {440, 60}, {0, -300});
    });
}

}  // namespace

bool MakeoverTemplates::DressAvatar(GameObject& parent, float scale, KLioraMapAnimationEvents* layers) {
    if (!engine::Templates::Has(figureTemplate)) return false;
    GameObject* figure = engine::Templates::Instantiate(figureTemplate, &parent);
    if (!figure) return false;
    figure->transform().SetLocalScale({scale, scale, 1});
    // `layers` may be null for a figure that needs no map animation events. The controller's link
    // is then left alone and the call still reports success, since the result speaks only for the
    // figure.
    if (auto* controller = figure->GetComponent<PlayerSkinController>(); controller && layers)
        controller->mapAnimationLayerController = layers->handle<KLioraMapAnimationEvents>();
    return true;
}

// Adds a fresh button on each call and does not look for an existing one, so it is meant to be
// called once per HUD.
void MakeoverTemplates::BuildMapButton(GameObject& hud) {
    GameObject* root = engine::CreatePlaced(&hud, "MakeoverMapButton", {0, 0.5f}, {120, 120}, {76, -120});
    auto* handler = root->AddComponent<PlayerSkinMapHandler>();
    GameObject* button = DefaultControls::CreateButton(root, "MakeoverButton", "", {110, 110});
    engine::PlaceAtKeepingPivot(button, {0.5f, 0.5f}, {110, 110}, {0, 10});
    button->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
    button->GetComponent<engine::Image>()->SetColor(kRose);
    Block(button, "Icon", {70, 70}, {0, 4}, Color::White(), Picture("ice_queen_head_icon"));
    // The handler was added before the button and timer existed, so it receives both handles only
    // now and must not need them while it is being added.
    handler->makeoverButton = button->GetComponent<engine::Button>()->handle<engine::Button>();
    GameObject* timer = Block(root, "Timer", {120, 34}, {0, -52}, kPanel, engine::Sprite::RoundedBox(10));
    handler->eventDurationText = Label(timer, "EventDurationText", "", 20, {116, 30}, {0, 0});
}

// Has to run before a figure or makeover popup is asked for by name. The steps do not build on one
// another, but RegisterItemParts reads the skin catalogue immediately, unlike the rest, which only
// store builders.
void MakeoverTemplates::Register() {
    engine::Templates::Register(figureTemplate, BuildFigure);
    RegisterItemParts();
    RegisterPurchase();
    RegisterSelection();
    RegisterItemPurchased();
}
