/*
 * Registers builders that assemble the event's popups, beasts, collection tile and pin egg in code
 * from plain shapes, labels and buttons. Each builder gets a root, adds the component that drives
 * it, and stores handles to the parts it made in that component's fields, through which the
 * component later reaches them. Parts that depend on the event's state start hidden, and the
 * component shows them when needed. The small helpers at the top keep anchoring and localization
 * the same across the popups.
 */
#include "events/razoraviver/RazoRaviverPopups.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/razoraviver/PopupRazoRaviverAreYouSure.h"
#include "events/razoraviver/PopupRazoRaviverChooseEgg.h"
#include "events/razoraviver/PopupRazoRaviverCollection.h"
#include "events/razoraviver/RazoRaviver.h"
#include "events/razoraviver/RazoRaviverBeastWindow.h"
#include "events/razoraviver/RazoRaviverEggCrack.h"
#include "events/razoraviver/RazoRaviverResultPopups.h"
#include "events/razoraviver/WWPin.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using Popups = KSingletonePopupController;

const Color kPanel = Color::FromRGBA8(44, 74, 60);
const Color kDark = Color::FromRGBA8(28, 44, 36);
const Color kNest = Color::FromRGBA8(130, 90, 50);
const Color kGold = Color::FromRGBA8(250, 205, 70);

// Called with parent, name, size, offset and colour, in that order.
constexpr auto Block = &DefaultControls::CreateShape;

// Offsets count from the parent's centre with y pointing up: in the 820-high egg popup, {0, 300}
// lies 110 below the top edge. The text is looked up by its key once, when the label is built.
engine::Handle<engine::Text> Label(GameObject* parent, const std::string& name, const std::string& key, float size,
                                   engine::Vector2 box, engine::Vector2 at) {
    GameObject* object = DefaultControls::CreateText(parent, name, KLocalization::Get(key), size);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, box, at);
    return object->GetComponent<engine::Text>()->handle<engine::Text>();
}

// Places the button the same way as Label and attaches no listener; that is left to the caller or
// to the popup's own code.
engine::Handle<engine::Button> Button(GameObject* parent, const std::string& name, const std::string& key,
                                      engine::Vector2 size, engine::Vector2 at) {
    GameObject* object = DefaultControls::CreateButton(parent, name, KLocalization::Get(key), size);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, at);
    return object->GetComponent<engine::Button>()->handle<engine::Button>();
}

// A panel with its title and close button under a root that carries the popup.
GameObject* Panel(GameObject& root, KPopup& popup, engine::Vector2 size, const std::string& titleKey) {
    PlainPopupPanel panel;
    panel.size = size;
    panel.colour = kPanel;
    panel.lines.push_back({"Title", 32, -44, 56});
    const PlainPopupPanel::Parts parts = panel.Build(root);
    // `lines` received a single entry above, so index 0 is the title. Adding another line before
    // it would move the title's index.
    if (auto* title = parts.lines[0].get()) title->SetText(KLocalization::Get(titleKey));
    GameObject* close = PopupText::CloseButton(*parts.panel);
    // Kept in the popup so that whoever knows how it closes can attach the listener: two builders
    // below do so themselves, and the notices do it each time they are shown. Builders must
    // therefore call Panel before they use closeButton.
    popup.closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
    return parts.panel;
}

// A beast or egg one unit across, so the scale it is shown at is its size in pixels.
void BuildBeast(GameObject& root, const RazoRaviverBeast& beast) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({1, 1});
    GameObject* picture = DefaultControls::CreateImage(&root, "Picture", {1, 1}, Color::White());
    // Stretched to the root, so scaling the root scales the picture and the cracks under it
    // together.
    picture->GetComponent<engine::RectTransform>()->Stretch();
    picture->GetComponent<engine::Image>()->SetSprite(Beastiary::GetBeastSpriteFromResources(beast));
    // The picture takes no touches, so they reach the control behind it, such as the button of an
    // egg.
    picture->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->LoadController("RazoRaviverEgg");
    // Later stages are complete with picture and animator; the cracking component and its two
    // cracks belong to eggs alone.
    if (beast.evolutionStage != EvolutionStage::Egg) return;
    auto* crack = root.AddComponent<RazoRaviverEggCrack>();
    crack->animator = animator->handle<engine::Animator>();
    // Crack sizes and offsets are fractions of the one-unit picture. At a scale of 220 the first
    // crack is 110 wide and 11 high.
    GameObject* first = Block(picture, "Crack1", {0.5f, 0.05f}, {0, 0.08f}, kDark);
    GameObject* second = Block(picture, "Crack2", {0.7f, 0.07f}, {0, 0.02f}, kDark);
    // Both start hidden because CrackEgg reveals them one after the other.
    first->SetActive(false);
    second->SetActive(false);
    crack->crack1 = first->handle();
    crack->crack2 = second->handle();
}

void RegisterBeasts() {
    // Serves just to read the definitions. It lives until the loops end, which keeps the reference
    // returned by GetAvailableBeasts valid.
    const RazoRaviver catalogue;
    // Each definition gives four templates, one per stage, so 5 definitions make 20.
    for (const RazoRaviverBeast& definition : catalogue.GetAvailableBeasts())
        for (EvolutionStage stage : {EvolutionStage::Egg, EvolutionStage::Baby, EvolutionStage::Teen, EvolutionStage::Adult}) {
            // Works on a copy because the stage changes on every pass while the catalogue's
            // definition stays as it is.
            RazoRaviverBeast beast = definition;
            beast.evolutionStage = stage;
            // The stage is already set here, so the name is taken from the beast as it will be
            // shown. The builder captures its own copy, since the loop's variable ends with the
            // pass.
            engine::Templates::Register(std::string(RazoRaviver::resourcesPath) + "/Prefabs/Beasts/" + beast.FullAssetName(),
                                        [beast](GameObject& root) { BuildBeast(root, beast); });
        }
}

void RegisterChooseEgg() {
    engine::Templates::Register(std::string(Popups::PopupTypeName(Popups::PopupType::PopupRazoRaviverChooseEgg)),
                                [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupRazoRaviverChooseEgg>(root);
        GameObject* panel = Panel(root, *popup, {500, 820}, "razo_raviver_choose_title");
        // The close control calls Hide directly, with no answer to pass on; compare the
        // confirmation popup below.
        if (auto* close = popup->closeButton.get())
            close->onClick.AddListener(PlainPopupPanel::Call(*popup, &PopupRazoRaviverChooseEgg::Hide));
        Label(panel, "Info", "razo_raviver_choose_info", 22, {440, 60}, {0, 300});
        // The nest stretches over the whole panel, so offsets inside it match offsets in the
        // panel. Its pieces are created from back to front: decor behind, bowl, spotlights, eggs,
        // decor on the nest and finally the blocker.
        GameObject* nest = GameObject::Create("Nest", panel);
        nest->AddComponent<engine::RectTransform>()->Stretch();
        popup->decorBehindNestPortrait = Block(nest, "DecorBehindNest", {460, 70}, {0, -120}, Color::White())->handle();
        Block(nest, "NestBowl", {440, 110}, {0, -210}, kNest);
        popup->spotlights = Block(nest, "Spotlights", {440, 300}, {0, -80}, Color{1, 1, 0.8f, 0.08f})->handle();
        for (int i = 0; i < 3; ++i) {
            // Gives -150, 0 and 150; with buttons 140 wide, 10 units stay free between neighbours.
            const float x = -150.0f + 150.0f * static_cast<float>(i);
            GameObject* button = DefaultControls::CreateButton(nest, "Egg" + std::to_string(i), "", {140, 520});
            // The pivot is the middle of the top edge, so the button hangs from y = 262 down to
            // -258. The thumbnails, 48 high around -300, begin at -276 and stay clear of it.
            engine::PlaceWithPivot(button, {0.5f, 0.5f}, {0.5f, 1}, {140, 520}, {x, 262});
            // Alpha 0 hides the button's own graphic but leaves it in place to receive clicks.
            button->GetComponent<engine::Image>()->SetColor(Color{1, 1, 1, 0});
            popup->eggButtons.push_back(button->GetComponent<engine::Button>()->handle<engine::Button>());
            GameObject* thumb = Block(nest, "EggImage" + std::to_string(i), {40, 48}, {x, -300}, Color::White());
            // Filled in the same pass as eggButtons, so index i means the same egg in both lists.
            popup->eggImages.push_back(thumb->GetComponent<engine::Image>()->handle<engine::Image>());
        }
        popup->decorOnNestPortrait = Block(nest, "DecorOnNest", {440, 26}, {0, -160}, Color::White())->handle();
        // Fully transparent and created after the eggs, so it lies over them once active. It
        // starts inactive, otherwise the eggs could not be touched.
        GameObject* blocker = DefaultControls::CreateImage(nest, "EggBlocker", {500, 820}, Color{0, 0, 0, 0});
        blocker->GetComponent<engine::RectTransform>()->Stretch();
        blocker->SetActive(false);
        popup->eggBlocker = blocker->handle();
        popup->collectionsButton = Button(panel, "CollectionsButton", "razo_raviver_collection", {200, 60}, {-120, -350});
        popup->jumpOutButton = Button(panel, "JumpOutButton", "razo_raviver_jump_out", {200, 60}, {120, -350});
        popup->animator = PopupText::DefaultAnimator(root, "RazoRaviverChooseEgg");
    });
}

void RegisterAreYouSure() {
    engine::Templates::Register(std::string(Popups::PopupTypeName(Popups::PopupType::PopupRazoRaviverAreYouSure)),
                                [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupRazoRaviverAreYouSure>(root);
        GameObject* panel = Panel(root, *popup, {440, 440}, "razo_raviver_sure_title");
        if (auto* close = popup->closeButton.get()) {
            // A lambda is needed because HidePopup takes an argument: closing passes false. The
            // handle makes a late click on a destroyed popup do nothing.
            close->onClick.AddListener([self = popup->handle<PopupRazoRaviverAreYouSure>()] {
                if (auto* p = self.get()) p->HidePopup(false);
            });
        }
        Label(panel, "Question", "razo_raviver_sure_text", 24, {400, 60}, {0, 110});
        // White is a neutral tint, so a sprite placed here keeps its own colours.
        GameObject* egg = Block(panel, "EggImage", {120, 144}, {0, 0}, Color::White());
        popup->eggImage = egg->GetComponent<engine::Image>()->handle<engine::Image>();
        popup->yesButton = Button(panel, "YesButton", "razo_raviver_yes", {150, 64}, {-90, -150});
        popup->noButton = Button(panel, "NoButton", "razo_raviver_no", {150, 64}, {90, -150});
        popup->animator = PopupText::DefaultAnimator(root, "RazoRaviverCollection");
    });
}

// Turns an ordinary button into a tab whose card image is the button's own image. The tab is not
// finished here: its group must be set through Group, and the page tabs also need objectsToToggle.
engine::Handle<UITabButton> Tab(GameObject* parent, const std::string& name, const std::string& key, engine::Vector2 size,
                                engine::Vector2 at) {
    engine::Handle<engine::Button> button = Button(parent, name, key, size, at);
    auto* tab = button.get()->gameObject().AddComponent<UITabButton>();
    tab->buttonObject = button;
    tab->tabCardImage = button.get()->gameObject().GetComponent<engine::Image>()->handle<engine::Image>();
    return tab->handle<UITabButton>();
}

// Hands every tab the full list, itself included, so all tabs of a group must exist before the
// call; empty handles are passed over.
void Group(const std::vector<engine::Handle<UITabButton>>& tabs) {
    for (const auto& tab : tabs)
        if (auto* t = tab.get()) t->allTabGroupButtons = tabs;
}

void RegisterCollection() {
    engine::Templates::Register(std::string(Popups::PopupTypeName(Popups::PopupType::PopupRazoRaviverCollection)),
                                [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupRazoRaviverCollection>(root);
        GameObject* panel = Panel(root, *popup, {520, 860}, "razo_raviver_title");
        popup->infoButton = Button(panel, "InfoButton", "razo_raviver_info", {56, 56}, {-228, 406});
        // The three page tabs are 160 wide and 165 apart, which leaves 5 units between them.
        popup->hatcheryTab = Tab(panel, "HatcheryTab", "razo_raviver_hatchery", {160, 50}, {-165, 340});
        popup->beastiaryTab = Tab(panel, "BeastiaryTab", "razo_raviver_beastiary", {160, 50}, {0, 340});
        popup->friendsTab = Tab(panel, "FriendsTab", "razo_raviver_friends", {160, 50}, {165, 340});

        GameObject* hatchery = GameObject::Create("HatcheryPage", panel);
        hatchery->AddComponent<engine::RectTransform>()->Stretch();
        Block(hatchery, "Nest", {300, 80}, {0, -40}, kNest);
        // One unit across, like the beast templates, so it adds no size of its own and a beast
        // placed under it is sized by its scale.
        GameObject* eggRoot = GameObject::Create("EggRoot", hatchery);
        engine::PlaceAtKeepingPivot(eggRoot, {0.5f, 0.5f}, {1, 1}, {0, 60});
        popup->eggRoot = eggRoot->handle();
        GameObject* bar = Block(hatchery, "ProgressBar", {400, 34}, {0, -150}, kDark);
        popup->progressBarRoot = bar->handle();
        // The fill is 4 units smaller than the bar both ways, leaving a 2-unit dark frame on each
        // side.
        GameObject* fill = Block(bar, "Foreground", {396, 30}, {0, 0}, kGold);
        auto* fillImage = fill->GetComponent<engine::Image>();
        // The fill amount has an effect only on an image of the Filled type, so the type is set
        // along with it.
        fillImage->SetType(engine::Image::Type::Filled);
        fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
        // Starts at 2%, about 8 of the 396 units, so a sliver shows even with no progress.
        fillImage->SetFillAmount(0.02f);
        popup->progressBarForegroundImage = fillImage->handle<engine::Image>();
        // Occupies the same spot as the progress bar, {0, -150}, so the two would overlap if shown
        // together. The popup holds a separate root for each.
        GameObject* soon = GameObject::Create("CommingSoon", hatchery);
        engine::PlaceAtKeepingPivot(soon, {0.5f, 0.5f}, {440, 60}, {0, -150});
        Label(soon, "Text", "razo_raviver_coming_soon", 26, {440, 60}, {0, 0});
        popup->commingSoonRoot = soon->handle();
        // The wrapper gives the popup one object to show or hide, apart from the button that it
        // listens to.
        GameObject* grow = GameObject::Create("GrowMe", hatchery);
        engine::PlaceAtKeepingPivot(grow, {0.5f, 0.5f}, {300, 70}, {0, -240});
        popup->growMeAddButton = Button(grow, "GrowMeAddButton", "razo_raviver_grow_me", {260, 64}, {0, 0});
        popup->growMeRoot = grow->handle();

        GameObject* beastiary = GameObject::Create("BeastiaryPage", panel);
        beastiary->AddComponent<engine::RectTransform>()->Stretch();
        // Created first on the page so that it lies behind the tiles and tabs, and hidden until
        // the popup turns it on.
        GameObject* border = Block(beastiary, "BorderSeasonal", {500, 560}, {0, -110}, Color::FromRGBA8(200, 120, 230, 140));
        border->SetActive(false);
        popup->borderSeasonal = border->handle();
        GameObject* beastRoot = GameObject::Create("BeastRoot", beastiary);
        engine::PlaceAtKeepingPivot(beastRoot, {0.5f, 0.5f}, {1, 1}, {0, 170});
        popup->beastRoot = beastRoot->handle();
        // The three arrays run in parallel: index 3 joins "WatterTab", "razo_raviver_water" and
        // watterTab. A new element needs an entry at the same index in each, and the loop's 5 must
        // grow with them.
        const char* elementTabs[] = {"FireTab", "WindTab", "EarthTab", "WatterTab", "SpecialTab"};
        const char* elementKeys[] = {"razo_raviver_fire", "razo_raviver_wind", "razo_raviver_earth", "razo_raviver_water",
                                     "razo_raviver_special"};
        engine::Handle<UITabButton>* slots[] = {&popup->fireTab, &popup->windTab, &popup->earthTab, &popup->watterTab,
                                                &popup->specialTab};
        // The tabs stand at -200, -100, 0, 100 and 200, each 92 wide, so 8 units separate them.
        for (int i = 0; i < 5; ++i)
            *slots[i] = Tab(beastiary, elementTabs[i], elementKeys[i], {92, 44}, {-200.0f + 100.0f * static_cast<float>(i), 60});
        GameObject* tiles = GameObject::Create("Tiles", beastiary);
        engine::PlaceAtKeepingPivot(tiles, {0.5f, 0.5f}, {460, 320}, {0, -160});
        auto* grid = tiles->AddComponent<engine::GridLayoutGroup>();
        // Equal to the root size of the tile template, so the two should change together. Four
        // cells fit across the 460 units, as 4 * 104 + 3 * 10 = 446; a fifth would need 560.
        grid->cellSize = {104, 104};
        grid->spacing = {10, 10};
        popup->beastiaryScrollViewRoot = tiles->handle();

        GameObject* friends = GameObject::Create("FriendsPage", panel);
        friends->AddComponent<engine::RectTransform>()->Stretch();
        Label(friends, "Text", "razo_raviver_coming_soon", 26, {440, 60}, {0, 0});

        // The tabs are used without a null check because Tab has just created them. The pages are
        // assigned only now, when all three exist.
        popup->hatcheryTab.get()->objectsToToggle = {hatchery->handle()};
        popup->beastiaryTab.get()->objectsToToggle = {beastiary->handle()};
        popup->friendsTab.get()->objectsToToggle = {friends->handle()};
        // Pages and elements form two separate groups with no tab in common.
        Group({popup->hatcheryTab, popup->beastiaryTab, popup->friendsTab});
        Group({popup->fireTab, popup->windTab, popup->earthTab, popup->watterTab, popup->specialTab});
        // Leaves the hatchery as the one active page at the start, after every page has been built
        // and wired.
        beastiary->SetActive(false);
        friends->SetActive(false);
        popup->animator = PopupText::DefaultAnimator(root, "RazoRaviverCollection");
    });
}

void RegisterTile() {
    engine::Templates::Register(RazoRaviverBeastWindow::TemplateName, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({104, 104});
        auto* window = root.AddComponent<RazoRaviverBeastWindow>();
        // Both colours are set before the background takes one, and the regular one agrees with
        // `special_` starting as false.
        window->regularColour = Color::FromRGBA8(70, 110, 90);
        window->specialColour = Color::FromRGBA8(150, 90, 190);
        // One object is both the background and the clickable area, so the two handles below lead
        // to the same place.
        GameObject* back = DefaultControls::CreateButton(&root, "Background", "", {104, 104});
        back->GetComponent<engine::RectTransform>()->Stretch();
        back->GetComponent<engine::Image>()->SetColor(window->regularColour);
        window->background = back->GetComponent<engine::Image>()->handle<engine::Image>();
        window->windowButton = back->GetComponent<engine::Button>()->handle<engine::Button>();
        // A strip along the lower edge: centred at -48 and 8 high, it covers -52 to -44, and -52
        // is the tile's bottom. Activate and Deactivate switch it.
        GameObject* border = Block(&root, "SelectedBorder", {104, 8}, {0, -48}, kGold);
        border->SetActive(false);
        window->selectedBorder = border->handle();
        // Hidden, as is the rarity mark, until Init is called, so a tile without a beast shows
        // just its background.
        GameObject* beast = Block(&root, "BeastImage", {84, 84}, {0, 4}, Color::White());
        beast->SetActive(false);
        window->beastImage = beast->GetComponent<engine::Image>()->handle<engine::Image>();
        // Sits in the upper right corner: centred at 38 and 20 wide, it reaches 48, 4 units short
        // of the tile's edge.
        GameObject* rarity = Block(&root, "RarityImage", {20, 20}, {38, 38}, kGold);
        rarity->SetActive(false);
        window->rarityImage = rarity->GetComponent<engine::Image>()->handle<engine::Image>();
    });
}

// The layout shared by the notices: title, text and an OK button, with `extra` adding what
// differs, or null for nothing. `Popup` must be named at the call, because a lambda cannot be
// deduced as a function pointer, and lambdas passed as `extra` may not capture. The keys are kept
// as bare pointers, so they must outlive the template, as string literals do.
template <class Popup>
void RegisterNotice(Popups::PopupType type, const char* titleKey, const char* textKey,
                    void (*extra)(GameObject& panel, Popup& popup)) {
    engine::Templates::Register(std::string(Popups::PopupTypeName(type)), [titleKey, textKey, extra](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<Popup>(root);
        GameObject* panel = Panel(root, *popup, {440, 520}, titleKey);
        Label(panel, "Text", textKey, 24, {400, 90}, {0, 150});
        engine::Handle<engine::Button> ok = Button(panel, "OkButton", "ok", {170, 64}, {0, -200});
        // OK goes through ClosePopup rather than Hide, so the closing animation plays first.
        ok.get()->onClick.AddListener(PlainPopupPanel::Call(*popup, &Popup::ClosePopup));
        // Runs before the animator is assigned, so `extra` must not rely on it.
        if (extra) extra(*panel, *popup);
        popup->animator = PopupText::DefaultAnimator(root, "RazoRaviverPopup");
    });
}

}  // namespace

void RazoRaviverPopups::RegisterTemplates() {
    RegisterBeasts();
    RegisterChooseEgg();
    RegisterAreYouSure();
    RegisterCollection();
    RegisterTile();
    RegisterNotice<PopupRazoRaviverStart>(Popups::PopupType::PopupRazoRaviverStart, "razo_raviver_title",
                                          "razo_raviver_intro", [](GameObject& panel, PopupRazoRaviverStart& popup) {
        GameObject* portrait = GameObject::Create("PortraitRoot", &panel);
        engine::PlaceAtKeepingPivot(portrait, {0.5f, 0.5f}, {400, 200}, {0, 0});
        for (int i = 0; i < 3; ++i)
            Block(portrait, "Egg" + std::to_string(i), {60, 74}, {-100.0f + 100.0f * static_cast<float>(i), 0},
                  Color::FromRGBA8(230, 220, 190));
        // One layout serves both orientations, so the two fields hold the same object.
        popup.portraitRoot = portrait->handle();
        popup.landscapeRoot = portrait->handle();
    });
    RegisterNotice<KPopupRazoRaviverFailed>(Popups::PopupType::PopupRazoRaviverFailed, "razo_raviver_failed_title",
                                            "razo_raviver_failed_text", [](GameObject& panel, KPopupRazoRaviverFailed& popup) {
        GameObject* regular = Block(&panel, "DefaultBranch", {160, 160}, {0, 0}, Color::FromRGBA8(120, 150, 130));
        GameObject* halloween = Block(&panel, "HalloweenBranch", {160, 160}, {0, 0}, Color::FromRGBA8(240, 130, 30));
        // The two branches share one place, so just one may show; the popup's OnShow chooses by
        // the current skin.
        halloween->SetActive(false);
        popup.defaultBranch = regular->handle();
        popup.halloweenBranch = halloween->handle();
    });
    RegisterNotice<KPopupRazoRaviverSuccess>(Popups::PopupType::PopupRazoRaviverSuccess, "razo_raviver_success_title",
                                             "razo_raviver_success_text", [](GameObject& panel, KPopupRazoRaviverSuccess& popup) {
        GameObject* beastRoot = GameObject::Create("BeastRoot", &panel);
        // One unit across, so the scale of 220 that OnShow gives the beast is its size.
        engine::PlaceAtKeepingPivot(beastRoot, {0.5f, 0.5f}, {1, 1}, {0, 0});
        popup.beastRoot = beastRoot->handle();
    });
    engine::Templates::Register(WWPin::TemplateName, [](GameObject& root) {
        engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {26, 32}, {40, 40});
        auto* pin = root.AddComponent<WWPin>();
        GameObject* egg = Block(&root, "Egg", {26, 32}, {0, 0}, Color::White());
        // The marker's picture is fixed: it uses the sprite of this one beast, whichever egg the
        // player chose.
        RazoRaviverBeast picture;
        picture.beastType = BeastType::Earth;
        picture.beastSubType = BeastSubType::Giraffe;
        egg->GetComponent<engine::Image>()->SetSprite(Beastiary::GetBeastSpriteFromResources(picture));
        // Hidden from the start, so a new pin carries no egg until it is switched on.
        egg->SetActive(false);
        pin->Egg = egg->GetComponent<engine::Image>()->handle<engine::Image>();
    });
}
