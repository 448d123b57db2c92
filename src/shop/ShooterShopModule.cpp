/*
 * Keeps a grid of shooter cards and builds the template around it. Initialize adds the cards a
 * roster still lacks and puts the coming-soon card behind them, while RefreshLock switches between
 * the cards and the locked text. While enabled, the module listens for bought shooters and refills
 * the matching card. Cards are matched by shooter name and kept between calls, so Initialize can
 * run again without doubling them. The builder sets the handles before it activates the root,
 * because OnEnable already uses them.
 */
#include "shop/ShooterShopModule.h"

#include <algorithm>
#include <any>
#include <utility>

#include "engine/Templates.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "gameplay/specials/shooters/GemAdButton.h"
#include "gameplay/specials/shooters/ShooterManager.h"

using Roster = std::vector<std::pair<std::string, ShooterData>>;

void ShooterShopModule::OnEnable() {
    bought_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::ShooterBoughtMessage>(
        [this](const auto& m) { OnShooterBought(m); });
    RefreshLock();
}

// The callback holds a bare `this`, so the subscription is given up here and must not outlive the
// module.
void ShooterShopModule::OnDisable() { bought_ = CustomEventSystem::Subscription(); }

// The locked text and the cards are never both switched on, and the advertisement follows the
// cards. A part whose handle is empty is skipped.
void ShooterShopModule::RefreshLock() {
    const bool open = ShooterManager::Instance().GotMinimumLevelForShooters();
    if (engine::GameObject* locked = lockedScreen.get()) locked->SetActive(!open);
    if (engine::GameObject* cardsRoot = content.get()) cardsRoot->SetActive(open);
    if (engine::GameObject* ad = adButtonRoot.get()) ad->SetActive(open);
}

// Handles whose card no longer exists are passed over, so Initialize sees that shooter as missing
// and makes a new card.
ShooterShopIcon* ShooterShopModule::CardOf(const std::string& shooter) const {
    for (const auto& card : cards)
        if (ShooterShopIcon* c = card.get(); c && c->_shooterData.name == shooter) return c;
    return nullptr;
}

void ShooterShopModule::Initialize(const Extensions::Parameters& param) {
    RefreshLock();
    // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
    // first parameter leaves the cards as they are. The stored type must be exactly Roster.
    const Roster* roster = param.empty() ? nullptr : std::any_cast<Roster>(&param[0]);
    engine::GameObject* parent = content.get();
    if (!roster || !parent) return;
    for (const auto& [id, shooter] : *roster) {
        if (shooter.availableAtStartup || CardOf(shooter.name)) continue;
        engine::GameObject* object = engine::Templates::Instantiate(ShooterShopIcon::TemplateName, parent);
        if (!object) continue;
        auto* card = object->GetComponent<ShooterShopIcon>();
        card->Init(shooter);
        cards.push_back(card->handle<ShooterShopIcon>());
    }
    // The coming-soon card stays last.
    if (engine::GameObject* soon = comingSoon_.get()) {
        // Detached and attached again so that it moves behind the cards added by this call.
        soon->SetParent(nullptr, false);
        soon->SetParent(parent, false);
        return;
    }
    // Reached while no coming-soon card exists; made after the loop, so it starts out behind the
    // cards.
    engine::GameObject* soon = engine::DefaultControls::CreateImage(parent, "ComingSoon", {230, 300},
                                                                    engine::Color::FromRGBA8(60, 66, 96));
    engine::GameObject* text = engine::DefaultControls::CreateText(soon, "Text", KLocalization::Get("coming_soon"), 26,
                                                                   engine::Color::FromRGBA8(200, 204, 220));
    text->GetComponent<engine::RectTransform>()->SetSizeDelta({210, 120});
    comingSoon_ = soon->handle();
}

// A bought shooter without a card is ignored; otherwise the card is filled again from the
// message's record.
void ShooterShopModule::OnShooterBought(const CustomEventSystem::ShooterBoughtMessage& message) {
    if (ShooterShopIcon* card = CardOf(message.shooterData.name)) card->Init(message.shooterData);
}

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

void BuildModule(GameObject& root) {
    // Woken once its parts are known.
    root.SetActive(false);
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({500, 720});
    auto* module = root.AddComponent<ShooterShopModule>();

    GameObject* adRoot = GameObject::Create("AdButtonRoot", &root);
    auto* adRt = adRoot->AddComponent<RectTransform>();
    adRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    adRt->SetPivot({0.5f, 1});
    adRt->SetSizeDelta({480, 80});
    module->adButtonRoot = adRoot->handle();
    if (GameObject* gemAd = engine::Templates::Instantiate(GemAdButton::TemplateName, adRoot))
        gemAd->GetComponent<RectTransform>()->SetAnchoredPosition({0, -40});

    // The cards scroll under the advertisement's row.
    GameObject* view = GameObject::Create("Cards", &root);
    auto* viewRt = view->AddComponent<RectTransform>();
    viewRt->SetAnchors({0, 0}, {1, 1});
    viewRt->SetOffsetMin({0, 0});
    // Cuts 90 off the top: of the root's 720, 630 remain for the cards, which clears the 80 high
    // advertisement row by 10.
    viewRt->SetOffsetMax({0, -90});
    GameObject* viewport = engine::DefaultControls::CreateImage(view, "Viewport", {0, 0}, Color(1, 1, 1, 0.01f));
    auto* viewportRt = viewport->GetComponent<RectTransform>();
    viewportRt->Stretch();
    // The image gives the mask its shape, and this flag keeps the image itself from being drawn.
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    GameObject* content = GameObject::Create("Content", viewport);
    auto* contentRt = content->AddComponent<RectTransform>();
    // Anchors and pivot sit at the top edge, so the content grows downwards as rows are added.
    contentRt->SetAnchors({0, 1}, {1, 1});
    contentRt->SetPivot({0.5f, 1});
    contentRt->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {230, 300};
    grid->spacing = {16, 16};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Two columns of 230 with 16 between them take 476 of the module's 500 width.
    grid->constraintCount = 2;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->padding = {0, 0, 8, 8};
    // The height follows the rows, which gives the scroll its range: three shooters and the
    // coming-soon card make two rows, 616 high before padding.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewportRt);
    scroll->SetContent(contentRt);
    scroll->horizontal = false;
    module->content = content->handle();

    GameObject* locked = engine::DefaultControls::CreateText(&root, "LockedScreen", "", 28, Color::White());
    std::string text = KLocalization::Get("shooter_shop_locked");
    // Replaces the first "[LEVEL]", 7 characters long, with the configured level. A text without
    // it is shown unchanged.
    if (auto at = text.find("[LEVEL]"); at != std::string::npos)
        text.replace(at, 7, std::to_string(ShooterManager::Instance().shooterConfig.MinimumLevel));
    locked->GetComponent<engine::Text>()->SetText(text);
    locked->GetComponent<RectTransform>()->SetSizeDelta({440, 200});
    module->lockedScreen = locked->handle();
    root.SetActive(true);
}

}  // namespace

void ShooterShopModule::RegisterTemplate() { engine::Templates::Register(TemplateName, BuildModule); }
