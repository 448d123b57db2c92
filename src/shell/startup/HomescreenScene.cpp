// "HomescreenScene": five screens side by side (settings, tribes, home, shooters, shop) under a
// header with the lives, with their tab bar along the bottom. The home screen holds the play button
// and the row of reward pins.
#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/skins/SeasonalSkinSlot.h"
#include "foundation/KLocalization.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/collectables/ShooterCurrencyShopButtonUI.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "gameplay/specials/shooters/ShooterTemplates.h"
#include "map/hud/HUDController.h"
#include "map/hud/HUDEventIcon.h"
#include "map/hud/HUDMap.h"
#include "map/hud/LivesText.h"
#include "ranking/KReButton.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/HomescreenNavigation.h"
#include "shop/ShooterShopActivator.h"
#include "shop/ShopSpecialOffers.h"
#include "social/tribes/TribeMainScreen.h"

using namespace engine;

namespace {

constexpr Vector2 kReference{540, 960};
constexpr float kHeaderHeight = 110;

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 box,
                  Vector2 position, Color colour = Color::White()) {
    GameObject* object = DefaultControls::CreateText(parent, name, text, size, colour);
    engine::PlaceAt(object, {0.5f, 0.5f}, box, position);
    object->GetComponent<Text>()->SetRaycastTarget(false);
    return object;
}

void LayOutRow(GameObject* row, TextAnchor alignment) {
    if (!row) return;
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = alignment;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
}

void BuildHeader(GameObject* canvas, Homescreen& home) {
    GameObject* header = DefaultControls::CreateImage(canvas, "Header", {kReference.x, kHeaderHeight},
                                                      Color::FromRGBA8(20, 30, 62, 235));
    engine::PlaceAt(header, {0.5f, 1}, {kReference.x, kHeaderHeight}, {0, 0});
    auto* hud = header->AddComponent<HUDMap>();
    home.hudMap = hud->handle<HUDMap>();

    GameObject* heart = DefaultControls::CreateImage(header, "Lives", {78, 78}, Color::White());
    engine::PlaceAt(heart, {0, 0.5f}, {78, 78}, {20, 0});
    auto* lives = heart->AddComponent<LivesText>();
    lives->amount = heart->GetComponent<Image>()->handle<Image>();
    lives->numbersArray = LivesText::ShippedNumbers();
    hud->lives = lives->handle<LivesText>();

    GameObject* infinity = DefaultControls::CreateImage(header, "LivesInfinity", {78, 78}, Color::White());
    engine::PlaceAt(infinity, {0, 0.5f}, {78, 78}, {20, 0});
    infinity->GetComponent<Image>()->SetSprite(LivesText::ShippedInfinity());
    infinity->SetActive(false);
    hud->livesInfinity = infinity->handle();

    GameObject* timer = Label(header, "TimeLives", "", 30, {130, 50}, {0, 0});
    engine::PlaceAt(timer, {0, 0.5f}, {130, 50}, {104, 0});
    timer->GetComponent<Text>()->SetAlignment(TextAnchor::MiddleLeft);
    hud->timeLives = timer->GetComponent<Text>()->handle<Text>();

    GameObject* buy = DefaultControls::CreateButton(header, "BuyLivesButton", "+", {52, 52});
    engine::PlaceAt(buy, {0, 0.5f}, {52, 52}, {236, 0});
    hud->buyLivesButton = buy->GetComponent<Button>()->handle<Button>();
    // Beside the free-life button, not under it: that one shows whenever a life can be watched for.
    ShooterCurrencyShopButtonUI::Build(*header, 366);
    GameObject* addMark = DefaultControls::CreateImage(header, "AddMoreLives", {22, 22}, Color::FromRGBA8(250, 200, 40));
    engine::PlaceAt(addMark, {0, 0.5f}, {22, 22}, {78, 26});
    addMark->GetComponent<Image>()->SetRaycastTarget(false);
    addMark->SetActive(false);
    hud->addMoreLives = addMark->handle();

    GameObject* freeLife = DefaultControls::CreateButton(header, "FreeLifeAdButton", "Free", {66, 52});
    engine::PlaceAt(freeLife, {0, 0.5f}, {66, 52}, {294, 0});
    freeLife->GetComponent<Image>()->SetColor(Color::FromRGBA8(240, 160, 40));
    hud->freeLifeAdButton = freeLife->handle();

    // The template the live events copy their header icons from; the copy kept here stays hidden.
    if (GameObject* eventIcon = Templates::Instantiate(HUDEventIcon::TemplateName, header)) {
        eventIcon->SetActive(false);
        hud->eventIcon = eventIcon->handle();
    }

    hud->bannerRoot = engine::CreatePlaced(header, "BannerRoot", {0.5f, 0}, {kReference.x, 80}, {0, -86})->handle();
    hud->eventsRoot = engine::CreatePlaced(header, "EventsRoot", {1, 0.5f}, {150, 90}, {-10, 0})->handle();
    LayOutRow(hud->eventsRoot.get(), TextAnchor::MiddleCenter);

    // The rows of the event and offer icons below the header, and the map effects behind them.
    auto* icons = header->AddComponent<HUDController>();
    GameObject* eventRow = engine::CreatePlaced(header, "EventIconsRoot", {0, 0}, {260, 90}, {16, -100});
    GameObject* offerRow = engine::CreatePlaced(header, "OfferIconsRoot", {1, 0}, {260, 90}, {-16, -100});
    LayOutRow(eventRow, TextAnchor::MiddleLeft);
    LayOutRow(offerRow, TextAnchor::MiddleRight);
    icons->portraitRoot = icons->root = eventRow->handle();
    icons->offersPortraitRoot = icons->offerIconsContent = offerRow->handle();

    // The ranking event's button, under the offers' row; hidden until the arrival checks show it.
    if (GameObject* ranking = Templates::Instantiate(KReButton::TemplateName, header)) {
        engine::PlaceAt(ranking, {1, 0}, {130, 140}, {-76, -236});
        home.ReButton = ranking->GetComponent<KReButton>()->handle<KReButton>();
    }
}

void BuildPlayButton(GameObject* screen, Homescreen& home) {
    GameObject* button = DefaultControls::CreateButton(screen, "PlayButton", "", {320, 130});
    engine::PlaceAt(button, {0.5f, 0.5f}, {320, 130}, {0, -150});
    button->GetComponent<Image>()->SetColor(Color::FromRGBA8(70, 170, 80));
    // The looks lie under the captions.
    GameObject* hardLook = DefaultControls::CreateImage(button, "PlayButtonHardBackground", {320, 130},
                                                        Color::FromRGBA8(200, 60, 50));
    hardLook->GetComponent<Image>()->SetRaycastTarget(false);
    hardLook->SetActive(false);
    GameObject* masterLook = DefaultControls::CreateImage(button, "PlayButtonMasterBackground", {320, 130},
                                                          Color::FromRGBA8(130, 70, 190));
    masterLook->GetComponent<Image>()->SetRaycastTarget(false);
    masterLook->SetActive(false);
    if (GameObject* plainLabel = button->FindChild("Text")) GameObject::Destroy(plainLabel);
    GameObject* caption = Label(button, "PlayButtonText", "", 46, {310, 70}, {0, 18});
    GameObject* additional = Label(button, "AdditionalText", "", 22, {310, 40}, {0, -36});
    additional->SetActive(false);
    home.PlayButton = button->GetComponent<Button>()->handle<Button>();
    home.PlayButtonText = caption->GetComponent<Text>()->handle<Text>();
    home.AdditionalText = additional->GetComponent<Text>()->handle<Text>();
    home.PlayButtonHardBackground = hardLook->handle();
    home.PlayButtonMasterBackground = masterLook->handle();
}

void BuildHomeScreen(GameObject* screen, Homescreen& home) {
    BuildPlayButton(screen, home);
    // The monthly pass's creatures live here once the pass registered them.
    if (Templates::Has("MonthlyPassCreatures")) Templates::Instantiate("MonthlyPassCreatures", screen);

    // Ten pins and the gift are wider than the screen at their own size.
    GameObject* pins = engine::CreatePlaced(screen, "RewardPins", {0.5f, 0.5f}, {580, 100}, {0, 20});
    pins->transform().SetLocalScale({0.85f, 0.85f, 1});
    auto* row = pins->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 2;
    row->childAlignment = TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    home.RewardPinsParent = pins->handle();
    home.RewardPinSpriteDefault = MarbleArt::Marble("HomeRewardPin", Color::FromRGBA8(190, 200, 225),
                                                    MarbleArt::Pattern::Plain, Color::White());
    home.RewardPinSpritePassed = MarbleArt::Marble("HomeRewardPinPassed", Color::FromRGBA8(250, 200, 40),
                                                   MarbleArt::Pattern::Plain, Color::White());

    GameObject* vault = engine::CreatePlaced(screen, "GoldVaultRoot", {0, 1}, {120, 80}, {16, -kHeaderHeight - 20});
    GameObject* vaultButton = DefaultControls::CreateButton(vault, "GoldVaultButton", "Vault", {120, 80});
    engine::PlaceAt(vaultButton, {0.5f, 0.5f}, {120, 80}, {0, 0});
    vault->SetActive(false);
    home.goldVaultRoot = vault->handle();
    home.goldVaultButton = vaultButton->GetComponent<Button>()->handle<Button>();
}

// The shooter shop's module, filled when the tab opens it.
void BuildShooterScreen(GameObject* screen) {
    GameObject* module = Templates::Instantiate(ShooterShopModule::TemplateName, screen);
    if (!module) return;
    engine::PlaceAt(module, {0.5f, 0.5f}, {520, 680}, {0, -20});
    auto* activator = screen->AddComponent<ShooterShopActivator>();
    activator->module = module->GetComponent<ShooterShopModule>()->handle<ShooterShopModule>();
}

// The shop tab: for now the special offers on sale.
void BuildShopScreen(GameObject* screen) {
    if (!screen) return;
    GameObject* offers = GameObject::Create("SpecialOffers", screen);
    engine::PlaceAt(offers, {0.5f, 1}, {460, 600}, {0, -460});
    offers->AddComponent<ShopSpecialOffers>();
}

void BuildScene(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", kReference);
    GameObject* background = DefaultControls::CreatePanel(canvas, "Background", Color::FromRGBA8(36, 62, 110));
    // The monthly pass season's look over the plain background, once a season service is in place.
    GameObject* seasonal = GameObject::Create("SeasonalBackground", background);
    seasonal->AddComponent<engine::RectTransform>()->Stretch();
    seasonal->AddComponent<SeasonalSkinSlot>()->key = SeasonalSkinKey::HomescreenBackground;
    auto* home = canvas->AddComponent<Homescreen>();

    // The five screens in a page-snapping row with their tab bar; the home screen is in view.
    using Nav = HomescreenNavigation::Nav;
    const HomescreenNavigation& navigation = BuildHomescreenScreens(*canvas);
    BuildHomeScreen(HomescreenScreenRoot(navigation, Nav::HomescreenIndex), *home);
    BuildShooterScreen(HomescreenScreenRoot(navigation, Nav::ShooterIndex));
    BuildShopScreen(HomescreenScreenRoot(navigation, Nav::ShopIndex));
    Features::Tribe::Scripts::TribeMainScreen::Build(HomescreenScreenRoot(navigation, Nav::TribesIndex));
    // The shop's introduction points at the tab that opens it.
    if (auto* tab = navigation.btn_Shooters.get()) home->buyShootersShop = tab->gameObject().handle();

    home->dialogueBackgroundRoot = engine::CreatePlaced(canvas, "DialogueBackgroundRoot", {0.5f, 0.5f}, kReference, {0, 0})->handle();

    BuildHeader(canvas, *home);
}

}  // namespace

void Homescreen::Register() {
    ShooterTemplates::Register();
    HUDEventIcon::RegisterTemplate();
    HUDController::RegisterTemplates();
    KReButton::RegisterTemplate();
    // The pre-level booster toggles, which the level-play popup is to carry.
    PreLevelBoosterAddon::RegisterTemplate();
    SceneManager::Register(kSceneName, BuildScene);
}
