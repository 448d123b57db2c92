/*
 * Builds the header entry and shows it in one of two looks, group progress or chest countdown.
 * RegisterTemplate assembles the objects and gives the component handles to the parts it changes
 * later. Start reads the stored chest time once and either fills in the progress or starts the
 * countdown, which swaps the two roots by itself and hides the entry when time is up. A press goes
 * straight to KStickers, which decides what opens.
 */
#include "events/stickers/KStickerHUD.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "events/chests/ChestPopupArt.h"
#include "events/stickers/KStickers.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayerPrefs.h"

void KStickerHUD::Start() {
    const engine::DateTime chestTime = KPlayerPrefs::GetStickersChestActive();
    // With no chest stored the time is DateTime::MinValue, so its end lies far in the past and the
    // progress is shown.
    if (chestTime.AddHours(KStickers::ChestHours) > TimeProvider::Current().UtcNow()) {
        StartCoroutine(ChestCountdown());
        return;
    }
    // The count runs over both groups and the remainder gives the place in the current one: 6
    // stickers show "2/4" and fill the bar to 0.5, while 4 or 8 show "0/4" and an empty bar.
    const int32_t shown = KPlayerPrefs::GetStickersCollected() % KStickers::StickersPerGroup;
    // The "/4" here and the 0.25 below are written out, so they must change together with
    // StickersPerGroup.
    if (auto* t = Progress.get()) t->SetText(std::to_string(shown) + "/4");
    if (auto* bar = ProgressBar.get()) bar->SetFillAmount(static_cast<float>(shown) * 0.25f);
}

void KStickerHUD::OnEnable() {
    // Drawn over the header's other entries.
    gameObject().SetAsLastSibling();
}

engine::Routine KStickerHUD::ChestCountdown() {
    const engine::DateTime end = KPlayerPrefs::GetStickersChestActive().AddHours(KStickers::ChestHours);
    for (;;) {
        // Taken from the clock on every pass instead of counted down, so late wake-ups add no
        // error.
        const engine::TimeSpan remaining = end - TimeProvider::Current().UtcNow();
        if (remaining < engine::TimeSpan::Zero) break;
        engine::Text* timer = Timer.get();
        // The template leaves TimerRoot off, so the first pass makes the swap and later ones skip
        // it while the timer is visible.
        if (timer && !timer->gameObject().activeInHierarchy()) {
            if (auto* o = TimerRoot.get()) o->SetActive(true);
            if (auto* o = ProgressRoot.get()) o->SetActive(false);
        }
        if (timer) timer->SetText(TimeConverter::GetFormattedTime(remaining, false));
        co_await engine::WaitForSeconds(1.0f);
    }
    gameObject().SetActive(false);
}

void KStickerHUD::StickersButtonClick() {
    KStickers::OpenStickerPopup();
}

void KStickerHUD::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({150, 70});
        engine::GameObject* back =
            engine::DefaultControls::CreateImage(&root, "Back", {150, 70}, engine::Color::FromRGBA8(150, 80, 170));
        engine::PlaceAtKeepingPivot(back, {0.5f, 0.5f}, {150, 70}, {0, 0});
        auto* hud = root.AddComponent<KStickerHUD>();
        auto* button = back->AddComponent<engine::Button>();
        // The listener holds a handle and checks it on each press, so it doesn't rely on the
        // component still existing.
        button->onClick.AddListener([self = hud->handle<KStickerHUD>()] {
            if (KStickerHUD* h = self.get()) h->StickersButtonClick();
        });
        engine::GameObject* sticker = ChestPopupArt::Block(&root, "Sticker", {40, 40}, {-48, 0}, engine::Color::White());
        sticker->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        sticker->GetComponent<engine::Image>()->SetColor(engine::Color::FromRGBA8(250, 190, 60));

        engine::GameObject* progress = engine::GameObject::Create("ProgressRoot", &root);
        engine::PlaceAtKeepingPivot(progress, {0.5f, 0.5f}, {90, 60}, {22, 0});
        engine::GameObject* barBack = ChestPopupArt::Block(progress, "BarBack", {86, 14}, {0, -16},
                                                           engine::Color::FromRGBA8(40, 20, 50));
        (void)barBack;
        engine::GameObject* bar = ChestPopupArt::Block(progress, "ProgressBar", {86, 14}, {0, -16},
                                                       engine::Color::FromRGBA8(250, 200, 70));
        auto* fill = bar->GetComponent<engine::Image>();
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
        fill->SetFillAmount(0);
        hud->ProgressBar = fill->handle<engine::Image>();
        engine::GameObject* count = engine::DefaultControls::CreateText(progress, "Progress", "", 22);
        engine::PlaceAtKeepingPivot(count, {0.5f, 0.5f}, {90, 30}, {0, 10});
        hud->Progress = count->GetComponent<engine::Text>()->handle<engine::Text>();
        hud->ProgressRoot = progress->handle();

        engine::GameObject* timerRoot = engine::GameObject::Create("TimerRoot", &root);
        engine::PlaceAtKeepingPivot(timerRoot, {0.5f, 0.5f}, {100, 60}, {22, 0});
        engine::GameObject* timer = engine::DefaultControls::CreateText(timerRoot, "Timer", "", 18);
        engine::PlaceAtKeepingPivot(timer, {0.5f, 0.5f}, {100, 40}, {0, 0});
        hud->Timer = timer->GetComponent<engine::Text>()->handle<engine::Text>();
        // Both roots are placed around the same spot, so only one should show; ChestCountdown's
        // swap relies on this one starting off.
        timerRoot->SetActive(false);
        hud->TimerRoot = timerRoot->handle();
    });
}
