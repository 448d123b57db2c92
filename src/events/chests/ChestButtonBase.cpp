/*
 * Builds and drives the parts common to the chest buttons. BuildLook creates the objects and fills
 * the view's handles, which the other methods then read, skipping those that are empty. A derived
 * Setup wires the click, writes the counter and calls ShowProgressState, while Start can play the
 * derived class's gain animation after a delay.
 */
#include "events/chests/ChestButtonBase.h"

#include "engine/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "events/chests/ChestPopupArt.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"

void ChestButtonBase::WireClick(KSingletonePopupController::PopupType splash) {
    engine::Button* b = button.get();
    if (!b) return;
    // Setup may run again on the same button; without clearing, one press would open the splash
    // once per Setup.
    b->onClick.RemoveAllListeners();
    // The listener captures only the popup type and looks up the audio and popup controllers at
    // the press, so neither has to exist when the button is wired.
    b->onClick.AddListener([splash] {
        if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Click1", 1, 1);
        if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupOver(splash, {}, true);
    });
}

void ChestButtonBase::SetCounter(const std::string& text) {
    if (auto* t = counterText.get()) t->SetText(text);
}

void ChestButtonBase::ShowProgressState(int32_t progress, int32_t goal, bool isUserJourney) {
    // Switches off the time text's parent. The branch below activates only the text's own object,
    // so for a user journey the parent stays inactive.
    if (isUserJourney)
        if (auto* t = timeLeftText.get())
            if (engine::GameObject* parent = t->gameObject().parent()) parent->SetActive(false);
    // With a goal of 10, progress 9 hides the open text and activates the time and counter;
    // progress 10 only writes timeText into the time text.
    if (progress < goal) {
        if (auto* t = openText.get()) t->gameObject().SetActive(false);
        if (auto* t = timeLeftText.get()) t->gameObject().SetActive(true);
        if (auto* o = levelCounter.get()) o->SetActive(true);
    } else {
        SetTimeLeft();
    }
}

void ChestButtonBase::Start() {
    // gainDelay has to be set before Start runs. Zero still goes through the coroutine; the
    // default of -1 starts none.
    if (gainDelay >= 0) StartCoroutine(GainAfter(gainDelay));
}

engine::Routine ChestButtonBase::GainAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    PlayGain();
}

void ChestButtonBase::SetTimeLeft() {
    if (auto* t = timeLeftText.get()) t->SetText(timeText);
}

ChestButtonBase* ChestButtonBase::BuildLook(engine::GameObject& root, ChestButtonBase* view, engine::Color colour) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({110, 120});
    // A fully transparent image covers the whole 110 by 120 area and carries the Button, so the
    // press area doesn't depend on the shapes of the chest art, whose blocks take no presses.
    engine::GameObject* hit = engine::DefaultControls::CreateImage(&root, "Hit", {110, 120}, engine::Color(0, 0, 0, 0));
    engine::PlaceAtKeepingPivot(hit, {0.5f, 0.5f}, {110, 120}, {0, 0});
    view->button = hit->AddComponent<engine::Button>()->handle<engine::Button>();
    ChestPopupArt::Chest(&root, "Chest", {80, 66}, {0, 14}, colour);
    engine::GameObject* counter = engine::GameObject::Create("LevelCounter", &root);
    engine::PlaceAtKeepingPivot(counter, {0.5f, 0.5f}, {110, 30}, {0, -30});
    ChestPopupArt::Block(counter, "Back", {100, 28}, {0, 0}, engine::Color::FromRGBA8(30, 20, 50, 220));
    engine::GameObject* count = engine::DefaultControls::CreateText(counter, "Counter", "", 20);
    engine::PlaceAtKeepingPivot(count, {0.5f, 0.5f}, {100, 28}, {0, 0});
    view->counterText = count->GetComponent<engine::Text>()->handle<engine::Text>();
    view->levelCounter = counter->handle();
    // The time text gets a parent of its own because ShowProgressState hides that parent, which
    // must not take the other parts with it.
    engine::GameObject* timeRoot = engine::GameObject::Create("TimeLeftRoot", &root);
    engine::PlaceAtKeepingPivot(timeRoot, {0.5f, 0.5f}, {110, 24}, {0, -56});
    engine::GameObject* time = engine::DefaultControls::CreateText(timeRoot, "TimeLeft", "", 16);
    engine::PlaceAtKeepingPivot(time, {0.5f, 0.5f}, {110, 24}, {0, 0});
    view->timeLeftText = time->GetComponent<engine::Text>()->handle<engine::Text>();
    engine::GameObject* open = engine::DefaultControls::CreateText(&root, "OpenText", KLocalization::Get("open"), 18);
    engine::PlaceAtKeepingPivot(open, {0.5f, 0.5f}, {110, 24}, {0, 40});
    view->openText = open->GetComponent<engine::Text>()->handle<engine::Text>();
    auto* animator = root.AddComponent<engine::Animator>();
    animator->LoadController("ChestButton");
    view->animator = animator->handle<engine::Animator>();
    return view;
}
