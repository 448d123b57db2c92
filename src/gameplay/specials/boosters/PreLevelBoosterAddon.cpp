/*
 * Builds a row of three booster toggles and feeds them their state for one level. The template
 * creates the cards and stores a handle to each part in its PreLevelBoosterButton, which from then
 * on decides what is visible. SetupPreLevel must run before the toggles mean anything: it works
 * out per booster whether it is unlocked and when its unlimited period ends, and passes both on.
 * While the component is enabled, three tutorial messages switch on the matching toggle without a
 * tap.
 */
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"

#include <any>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KGameSettings.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraChargeActivatedInTutorialMessage.h"
#include "foundation/messages/MineFieldActivatedInTutorialMessage.h"
#include "foundation/messages/RainbowRushActivatedInTutorialMessage.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/boosters/PopupPreLevelBoostersInfo.h"
#include "gameplay/specials/boosters/PreLevelBoosterButton.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"

using engine::Color;
using engine::GameObject;

namespace {

// Types start at 1 and the stored end times at 0, so MineField (2) reads entry 1. A type of 0
// would wrap to a huge index and, like a missing entry, yields the default DateTime, which the
// toggle treats as a period long over.
engine::DateTime UnlimitedEnd(PreLevelBoosterType type) {
    const size_t i = static_cast<size_t>(type) - 1;
    const auto& ends = KPlayer::unlimitedPreLevelBoostersEndTimes;
    return i < ends.size() ? ends[i] : engine::DateTime{};
}

GameObject* Part(GameObject* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size, Color color,
                 engine::SpritePtr sprite) {
    GameObject* o = engine::CreatePlaced(parent, name, {0.5f, 0.5f}, size, at);
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return o;
}

engine::Text* Caption(GameObject* parent, const std::string& name, engine::Vector2 at, float size) {
    GameObject* o = engine::DefaultControls::CreateText(parent, name, "", size, Color::White());
    engine::PlaceAt(o, {0.5f, 0.5f}, {110, 30}, at);
    return o->GetComponent<engine::Text>();
}

// One toggle: the booster's picture on a card, with its count, check, lock, buy and countdown.
PreLevelBoosterButton* Toggle(GameObject* parent, const std::string& name, float x, const char* icon) {
    GameObject* card = Part(parent, name, {x, 0}, {120, 140}, {0.16f, 0.2f, 0.38f, 1}, engine::Sprite::RoundedBox(14));
    auto* toggle = card->AddComponent<PreLevelBoosterButton>();
    auto* tap = card->AddComponent<engine::Button>();
    tap->SetTargetGraphic(card->GetComponent<engine::Image>());
    toggle->button = tap->handle<engine::Button>();
    toggle->selectedBackground =
        Part(card, "Selected", {0, 0}, {112, 132}, {0.45f, 0.85f, 0.35f, 0.45f}, engine::Sprite::RoundedBox(12))->handle();
    Part(card, "Icon", {0, 12}, {70, 70}, Color::White(), MarbleArt::HudIcon(icon));
    toggle->checkmark = Part(card, "Checkmark", {38, 48}, {30, 30}, {0.3f, 0.9f, 0.3f, 1}, engine::Sprite::Disc())->handle();
    // The count, the buy badge and the countdown sit on the same spot, {0, -50}.
    // PreLevelBoosterButton::RefreshCount shows at most one of them, so a change to its conditions
    // can make them overlap.
    GameObject* count = Part(card, "NumOfBoosters", {0, -50}, {60, 28}, {0.1f, 0.1f, 0.2f, 0.9f}, engine::Sprite::RoundedBox(10));
    toggle->numOfBoostersRoot = count->handle();
    toggle->numOfBoosters = Caption(count, "Count", {0, 0}, 20)->handle<engine::Text>();
    GameObject* buy = Part(card, "Buy", {0, -50}, {60, 28}, {0.95f, 0.65f, 0.1f, 1}, engine::Sprite::RoundedBox(10));
    Caption(buy, "Plus", {0, 0}, 22)->SetText("+");
    toggle->buyRoot = buy->handle();
    toggle->locked = Part(card, "Locked", {0, 12}, {50, 50}, Color::White(), MarbleArt::HudIcon("lock"))->handle();
    GameObject* unlimited = Part(card, "Unlimited", {0, -50}, {100, 28}, {0.5f, 0.3f, 0.9f, 1}, engine::Sprite::RoundedBox(10));
    toggle->unlimitedRoot = unlimited->handle();
    toggle->unlimitedTime = Caption(unlimited, "Time", {0, 0}, 18)->handle<engine::Text>();
    return toggle;
}

}  // namespace

void PreLevelBoosterAddon::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](GameObject& root) {
        // Cards 120 wide at -135, 0 and 135 leave gaps of 15 and span 390 of the 420.
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({420, 150});
        auto* addon = root.AddComponent<PreLevelBoosterAddon>();
        addon->chakra = Toggle(&root, "Chakra", -135, "bolt")->handle<PreLevelBoosterButton>();
        addon->mines = Toggle(&root, "Mines", 0, "bomb")->handle<PreLevelBoosterButton>();
        addon->bomb = Toggle(&root, "Bomb", 135, "rainbow")->handle<PreLevelBoosterButton>();
    });
    // Registered here as well, because ShowInfo opens that popup from these toggles.
    PopupPreLevelBoostersInfo::RegisterTemplate();
}

void PreLevelBoosterAddon::ShowInfo() const {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    // The popup reads exactly this type from its first parameter.
    const std::vector<engine::Handle<PreLevelBoosterButton>> toggles{chakra, mines, bomb};
    // In the layer of the popup holding the toggles: the new layer draws above the old one.
    const auto top = popups->popupStack.Top();
    // With an empty popup stack `top` is empty and the flag is false, so its isNewType is not
    // read.
    popups->ShowPopupOver(KSingletonePopupController::PopupType::PopupPreLevelBoostersInfo, {std::any(toggles)},
                          top && top->isNewType);
}

// These three subscriptions must mirror the ones removed in OnDisable; one left behind would keep
// pointing at a disabled component.
void PreLevelBoosterAddon::OnEnable() {
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Subscribe(this, &PreLevelBoosterAddon::OnChakraTutorial);
    bus.Subscribe(this, &PreLevelBoosterAddon::OnMineFieldTutorial);
    bus.Subscribe(this, &PreLevelBoosterAddon::OnRainbowRushTutorial);
}

void PreLevelBoosterAddon::OnDisable() {
    auto& bus = CustomEventSystem::Notifier::Instance();
    bus.Unsubscribe(this, &PreLevelBoosterAddon::OnChakraTutorial);
    bus.Unsubscribe(this, &PreLevelBoosterAddon::OnMineFieldTutorial);
    bus.Unsubscribe(this, &PreLevelBoosterAddon::OnRainbowRushTutorial);
}

void PreLevelBoosterAddon::SetupPreLevel(int32_t forLevel) {
    // Stored before the loop, since shouldButtonBeEnabled reads the member and not the parameter.
    level = forLevel;
    const bool arena = KArenaData::arenaPlaying;
    const std::pair<engine::Handle<PreLevelBoosterButton>*, PreLevelBoosterType> toggles[] = {
        {&chakra, PreLevelBoosterType::ChakraCharge},
        {&mines, PreLevelBoosterType::MineField},
        {&bomb, PreLevelBoosterType::RainbowRush},
    };
    // A toggle whose handle no longer resolves is skipped and the others are still set up.
    for (const auto& [toggle, type] : toggles)
        if (PreLevelBoosterButton* b = toggle->get())
            b->SetBoosterButton(type, level, shouldButtonBeEnabled(arena, type), UnlimitedEnd(type));
}

// Compares progress with the booster's unlock threshold. In the arena `level` is just the arena
// index + 1, so the number of level scores the player has stands in for it: at arena index 4 with
// 40 scores, 40 is compared and not 5. Reaching the threshold exactly unlocks, and a booster
// without a threshold entry stays locked.
bool PreLevelBoosterAddon::shouldButtonBeEnabled(bool arenaPlaying, PreLevelBoosterType type) const {
    const int32_t reference = arenaPlaying ? KPlayer::GetLevelScoresCount() : level;
    const auto& unlock = KGameSettings::minLevelsPreLevelBoosters();
    const auto found = unlock.find(type);
    return found != unlock.end() && reference >= found->second;
}

// The tutorial switches the booster on through the same path as a tap, but passes canDeactivate as
// false where the tap listener passes true. The two handlers below do the same for their own
// toggles.
void PreLevelBoosterAddon::OnChakraTutorial(const CustomEventSystem::ChakraChargeActivatedInTutorialMessage&) {
    if (PreLevelBoosterButton* b = chakra.get()) b->ActivatePreLevelBooster(false, false);
}

void PreLevelBoosterAddon::OnMineFieldTutorial(const MineFieldActivatedInTutorialMessage&) {
    if (PreLevelBoosterButton* b = mines.get()) b->ActivatePreLevelBooster(false, false);
}

void PreLevelBoosterAddon::OnRainbowRushTutorial(const RainbowRushActivatedInTutorialMessage&) {
    if (PreLevelBoosterButton* b = bomb.get()) b->ActivatePreLevelBooster(false, false);
}
