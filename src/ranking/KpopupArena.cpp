/*
 * Builds and runs the arena's information popup. RegisterTemplate hands Build to the template
 * registry under the popup's type name, and Build stores handles to the parts that OnShow later
 * fills. OnShow reads the arena from the device, picks message and picture by the arena's state,
 * and writes a started or closed arena back. It then copies the resulting end time to _endTime,
 * which the Countdown routine polls until the time runs out or Hide stops it.
 */
#include "ranking/KpopupArena.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/scene/KSceneMap.h"
#include "ranking/KArenaButton.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/ui/KSkin.h"
#include "shell/ui/KSkinEvent.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using State = KArena::ArenaState;

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KpopupArena>(root);
    PlainPopupPanel look;
    look.size = {480, 520};
    look.colour = engine::Color::FromRGBA8(90, 45, 40);
    look.lines = {{"Title", 36, -50, 60}, {"Message", 24, -300, 120}, {"Timer", 28, -390, 40}};
    look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 200, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    // The indexes follow the order of look.lines and look.buttons above, so reordering those lists
    // means changing these assignments too.
    popup->popupTitle = parts.lines[0];
    popup->popupMessage = parts.lines[1];
    popup->popupTimer = parts.lines[2];
    popup->okButton = parts.buttons[0];
    // The caged Rarev, and Rarev free.
    GameObject* caged = engine::DefaultControls::CreateImage(parts.panel, "VodeCaged", {120, 130},
                                                             engine::Color::FromRGBA8(90, 90, 100));
    caged->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 60});
    GameObject* inside = engine::DefaultControls::CreateImage(caged, "Vode", {60, 60}, engine::Color::FromRGBA8(110, 190, 230));
    inside->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
    // Four bars 30 apart, at x = -45, -15, 15 and 45, symmetric about the cage's centre. Bars and
    // disc are children of the cage image, so switching that one object shows or hides the whole
    // picture.
    for (int bar = 0; bar < 4; ++bar) {
        GameObject* b = engine::DefaultControls::CreateImage(caged, "Bar" + std::to_string(bar), {5, 130},
                                                             engine::Color::FromRGBA8(40, 40, 40));
        b->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-45.f + 30.f * bar, 0});
    }
    GameObject* free = engine::DefaultControls::CreateImage(parts.panel, "GaisUncaged", {90, 90},
                                                            engine::Color::FromRGBA8(110, 190, 230));
    free->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
    // The same position as the cage: the two pictures share one place, and SetRarev shows one of
    // them at a time.
    free->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 60});
    popup->vodeCaged = caged->handle();
    popup->gaisUncaged = free->handle();
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    popup->animator = PopupText::DefaultAnimator(root, "PopupArena");
}

}  // namespace

void KpopupArena::RegisterTemplate() {
    engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupArena)), Build);
}

void KpopupArena::Awake() {
    // The close button plays PopupArena_out and leaves the actual closing to an animation event of
    // this name.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KpopupArena::OnShow(const Parameters&) {
    // The listener captures a handle instead of the popup itself, so a click that arrives after
    // the popup is gone finds null and does nothing. Without an animator there is no exit
    // animation to wait for, and Hide is called directly.
    if (engine::Button* close = closeButton.get())
        close->onClick.AddListener([self = handle<KpopupArena>()] {
            KpopupArena* popup = self.get();
            engine::Animator* a = popup ? popup->animator.get() : nullptr;
            if (a)
                a->Play("PopupArena_out", -1, 0);
            else if (popup)
                popup->Hide();
        });
    // GetSceneToLoad runs at the click, not when the popup opens, so the target scene follows the
    // arena's state at that moment.
    if (engine::Button* ok = okButton.get())
        ok->onClick.AddListener([] { KSceneLoading::LoadScene(KArena::GetSceneToLoad("SceneArena")); });

    std::optional<KArenaData> arena = KArenaData::GetArenaDataFromDevice();
    // Without a skin for the arena event, the title and the loss message are written as empty
    // strings.
    const std::optional<KSkin> skin = KPlayer::GetSkin(KSkinEvent::Arena);
    const std::string title = skin ? skin->GetText("ArenaTitle") : std::string();
    const std::string over = skin ? skin->GetText("OverArena") : std::string();
    const engine::DateTime now = TimeProvider::Current().Now();
    const bool onMap = engine::SceneManager::ActiveSceneName() == "SceneMap";
    auto write = [](const engine::Handle<engine::Text>& text, const std::string& value) {
        if (engine::Text* t = text.get()) t->SetText(value);
    };
    // Ends the arena for good: its end is put 1 ms before now, its time is cleared and the sign of
    // its version is dropped, then the result is saved. Closed at 12:00:00.000, it ends at
    // 11:59:59.999, so the countdown started below finds -0.001 s left and hides the timer at
    // once. It dereferences the optional, so it may be called only when an arena was loaded.
    auto closeArena = [&] {
        arena->start = engine::DateTime::MinValue.AddMilliseconds(1);
        arena->end = now.AddMilliseconds(-1);
        arena->version = std::abs(arena->version);
        arena->time = 0;
        KArenaData::SetArenaDataOnDevice(*arena);
        if (KSceneMap* map = KSceneMap::instance.get())
            if (KQuestsSidebar* sidebar = map->sideBar.get()) sidebar->DisableArenaButton();
    };
    write(popupTitle, title);
    // The state is taken before any case changes the arena. The LOADEDFROMWEB, WIN and LOSS cases
    // dereference the optional, so they rely on GetArenaState not returning those states for an
    // empty one.
    switch (KArena::GetArenaState(arena)) {
        case State::LOADEDFROMWEB:
            write(popupMessage, KLocalization::Get("arena_popup_announcement"));
            // The arena's clock starts when this popup is first shown, not when the data arrives.
            // The time is in minutes and its sign is ignored: 120 or -120 both end the arena two
            // hours from now. Saving the end afterwards is what lets a later visit count down to
            // the same moment.
            arena->end = now.AddMinutes(std::abs(arena->time));
            if (onMap) KArenaButton::SetMapEnd(arena->end);
            KArenaData::SetArenaDataOnDevice(*arena);
            KPlayerPrefs::SetArenaPopupFirstTime(true);
            SetRarev(false);
            break;
        case State::ACTIVEANDCOUNTING:
            write(popupMessage, KLocalization::Get("arena_popup_announcement"));
            SetRarev(false);
            break;
        case State::WIN:
            write(popupMessage, KLocalization::Get("arena_popup_success"));
            closeArena();
            SetRarev(true);
            break;
        case State::LOSS:
            write(popupMessage, over);
            closeArena();
            SetRarev(false);
            break;
        case State::NOTACTIVE:
            write(popupMessage, KLocalization::Get("arena_popup_announcement"));
            SetRarev(true);
            break;
    }
    // Read after the switch, which may have moved the end. With no arena the end is now, so the
    // countdown is over on its first pass.
    _endTime = arena ? arena->end : now;
    // A countdown from an earlier show is stopped first; otherwise two routines would write to the
    // same timer text.
    StopCoroutine(countdown_);
    countdown_ = StartCoroutine(Countdown());
    if (engine::Animator* a = animator.get()) a->Play("PopupArena_in", -1, 0);
    // Asked again because the switch may have started or closed the arena. On the map, a running
    // arena gets its entry made visible through the button's parent object.
    const State after = KArena::GetArenaState();
    if (onMap && (after == State::LOADEDFROMWEB || after == State::ACTIVEANDCOUNTING))
        if (KSceneMap* map = KSceneMap::instance.get())
            if (engine::Button* entry = map->ArenaButton.get())
                if (GameObject* icon = entry->gameObject().parent()) icon->SetActive(true);
}

// Sets both pictures in opposite ways, so the cage and the free figure are not shown together.
void KpopupArena::SetRarev(bool free) {
    if (GameObject* g = gaisUncaged.get()) g->SetActive(free);
    if (GameObject* v = vodeCaged.get()) v->SetActive(!free);
}

engine::Routine KpopupArena::Countdown() {
    for (;;) {
        // The remaining time is computed afresh from the clock on each pass, so delays in the
        // waits don't add up to an error.
        const double left = (_endTime - TimeProvider::Current().Now()).TotalSeconds();
        engine::Text* timer = popupTimer.get();
        // At zero the text is set to an empty time span and the timer line is hidden; the routine
        // then ends and doesn't show the line again.
        if (left <= 0) {
            if (timer) {
                timer->SetText(TimeConverter::GetFormattedTime(engine::TimeSpan(), false));
                // Its own line: the panel it hangs from is the popup itself.
                timer->gameObject().SetActive(false);
            }
            co_return;
        }
        // The cast drops the fraction: 59.9 seconds left are shown as 59.
        if (timer)
            timer->SetText(TimeConverter::FormatTime10(static_cast<int32_t>(left),
                                                       TimeConverter::ShortDateFormats::ShowSecondsOnlyWhenMinutes));
        // Five checks a second keep the shown second close to the clock without rewriting the text
        // each frame.
        co_await engine::WaitForSeconds(0.2f);
    }
}

// The countdown is stopped before the controller is asked to hide the popup, so it no longer
// writes to the timer of a closed popup.
void KpopupArena::Hide() {
    StopCoroutine(countdown_);
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}
