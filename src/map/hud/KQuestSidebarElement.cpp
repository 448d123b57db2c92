/*
 * Runs one row of the events sidebar and registers the template the row is built from. A row
 * starts as a banner with a go button; the coming-soon entry points first switch it to the grey
 * look through DisableButton, then write a fixed text or start a countdown. The countdown's target
 * lives in the row, not just in the coroutine, so enabling the row again can restart it. Widgets
 * are reached through handles that may be empty, and a missing one skips only its own step.
 */
#include "map/hud/KQuestSidebarElement.h"

#include <utility>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"

using engine::Color;
using engine::GameObject;

void KQuestSidebarElement::Initialize(engine::SpritePtr unlocked, engine::SpritePtr locked, const std::string& title,
                                      std::function<void()> clickAction) {
    // A null sprite leaves the present picture in place, so a caller can replace one of the two
    // and keep the other.
    if (engine::Image* image = unlockedImage.get(); image && unlocked) image->SetSprite(std::move(unlocked));
    if (engine::Image* image = lockedImage.get(); image && locked) image->SetSprite(std::move(locked));
    SetTitle(title);
    if (engine::Button* button = goButton.get()) {
        // Clearing first makes a second Initialize replace the click action; otherwise one click
        // would run both the old and the new one.
        button->onClick.RemoveAllListeners();
        // Calling an empty std::function throws, so the action is tested at click time and a row
        // without one ignores the click.
        button->onClick.AddListener([action = std::move(clickAction)] {
            if (action) action();
        });
    }
}

void KQuestSidebarElement::SetTitle(const std::string& text) {
    if (engine::Text* label = eventTitle.get()) label->SetText(text);
}

void KQuestSidebarElement::DisableButton() {
    if (GameObject* banner = goButtonBanner.get()) banner->SetActive(false);
    if (engine::Image* image = unlockedImage.get()) image->gameObject().SetActive(false);
    if (engine::Image* image = lockedImage.get()) {
        // The template creates this picture switched off, so it has to be switched on here as well
        // as tinted.
        image->gameObject().SetActive(true);
        image->SetColor(Color{0.7f, 0.7f, 0.7f, 1});
    }
    if (engine::Text* label = comingSoonText.get()) label->gameObject().SetActive(true);
    gameObject().SetAsLastSibling();
}

// Reads the label's own flag, not its state in the hierarchy, so the answer stays true while the
// panel around the row is switched off.
bool KQuestSidebarElement::IsComingSoon() const {
    const engine::Text* label = comingSoonText.get();
    return label && label->gameObject().activeSelf();
}

void KQuestSidebarElement::EnableComingSoon(const std::string& text) {
    DisableButton();
    // The countdown is stopped and its target dropped before the text is set. A running countdown
    // would overwrite the text within half a second, and a kept target would let OnEnable start it
    // again.
    countdown_.Stop();
    countdownStart_.reset();
    if (engine::Text* label = comingSoonText.get()) label->SetText(text);
}

std::string KQuestSidebarElement::ReplaceDots(const std::string& text, int32_t level) {
    const std::string number = std::to_string(level);
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // Near the end, compare sees fewer than three characters and reports a difference, so
        // nothing is read past the text. With level 25, "Beat level ...!" becomes "Beat level
        // 25!", and four dots become "25.".
        if (text.compare(i, 3, "...") == 0) {
            out += number;
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void KQuestSidebarElement::EnableComingSoonAfterLevel(const std::string& text, int32_t level) {
    EnableComingSoon(ReplaceDots(text, level));
}

void KQuestSidebarElement::EnableComingSoonTimer(engine::DateTime start) {
    DisableButton();
    // Stored before the start, because StartCountdown does nothing without it. If the row is
    // inactive now, OnEnable picks the target up later.
    countdownStart_ = start;
    StartCountdown();
}

void KQuestSidebarElement::StartCountdown() {
    // Stopping first keeps at most one countdown per row, however often the row is enabled.
    countdown_.Stop();
    if (!countdownStart_ || !gameObject().activeInHierarchy()) return;
    countdown_ = StartCoroutine(Countdown(*countdownStart_));
}

void KQuestSidebarElement::OnEnable() { StartCountdown(); }

engine::Routine KQuestSidebarElement::Countdown(engine::DateTime start) {
    for (;;) {
        // The rest is taken from the clock in each pass, not counted down by the wait time, so
        // late wake-ups do not add up. A changed clock shows at the next pass.
        const engine::TimeSpan remaining = start - TimeProvider::Current().Now();
        engine::Text* label = comingSoonText.get();
        // A start that is now or already past writes the zero time once and ends the coroutine;
        // the row keeps its coming-soon look.
        if (remaining <= engine::TimeSpan()) {
            if (label) label->SetText(TimeConverter::GetFormattedTime(engine::TimeSpan(), false));
            co_return;
        }
        if (label) label->SetText(TimeConverter::GetFormattedTime(remaining, false));
        co_await engine::WaitForSeconds(RefreshSeconds);
    }
}

void KQuestSidebarElement::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({380, 96});
        auto* layout = root.AddComponent<engine::LayoutElement>();
        layout->preferredHeightValue = 96;
        layout->preferredWidthValue = 380;
        GameObject* back = engine::DefaultControls::CreateImage(&root, "Background", {380, 96}, Color::FromRGBA8(44, 58, 110));
        engine::PlaceAt(back, {0.5f, 0.5f}, {380, 96}, {0, 0});
        back->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(14));
        back->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
        back->GetComponent<engine::Image>()->SetRaycastTarget(false);
        auto* self = root.AddComponent<KQuestSidebarElement>();

        GameObject* unlocked = engine::DefaultControls::CreateImage(&root, "UnlockedImage", {76, 76}, Color::White());
        engine::PlaceAt(unlocked, {0, 0.5f}, {76, 76}, {10, 0});
        unlocked->GetComponent<engine::Image>()->SetRaycastTarget(false);
        self->unlockedImage = unlocked->GetComponent<engine::Image>()->handle<engine::Image>();
        GameObject* locked = engine::DefaultControls::CreateImage(&root, "LockedImage", {76, 76}, Color::White());
        // Both pictures share one spot, and just one is on at a time: the locked one starts hidden
        // and DisableButton swaps them.
        engine::PlaceAt(locked, {0, 0.5f}, {76, 76}, {10, 0});
        locked->GetComponent<engine::Image>()->SetRaycastTarget(false);
        locked->SetActive(false);
        self->lockedImage = locked->GetComponent<engine::Image>()->handle<engine::Image>();

        GameObject* title = engine::DefaultControls::CreateText(&root, "Title", "", 24, Color::White());
        engine::PlaceAt(title, {0, 1}, {260, 40}, {96, -8});
        title->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleLeft);
        title->GetComponent<engine::Text>()->SetRaycastTarget(false);
        self->eventTitle = title->GetComponent<engine::Text>()->handle<engine::Text>();

        GameObject* soon = engine::DefaultControls::CreateText(&root, "ComingSoonText", "", 20, Color::FromRGBA8(250, 220, 120));
        engine::PlaceAt(soon, {0, 0}, {270, 44}, {96, 6});
        soon->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleLeft);
        soon->GetComponent<engine::Text>()->SetRaycastTarget(false);
        // IsComingSoon reads this flag, so a new row has to start with the label off.
        soon->SetActive(false);
        self->comingSoonText = soon->GetComponent<engine::Text>()->handle<engine::Text>();

        // The button is a child of the banner, so hiding the banner in DisableButton takes the
        // button away too.
        GameObject* banner = engine::CreatePlaced(&root, "GoButtonBanner", {1, 0.5f}, {100, 56}, {-12, 0});
        GameObject* go = engine::DefaultControls::CreateButton(banner, "GoButton", "Go", {100, 56});
        engine::PlaceAt(go, {0.5f, 0.5f}, {100, 56}, {0, 0});
        go->GetComponent<engine::Image>()->SetColor(Color::FromRGBA8(70, 170, 80));
        self->goButtonBanner = banner->handle();
        self->goButton = go->GetComponent<engine::Button>()->handle<engine::Button>();
    });
}
