/*
 * Mirrors KPlayer::RankingEvent on a button and pushes the event on when its time runs out.
 * OnEnable sets the picture and the first text, UpdateState shows or hides the parts by state and
 * starts Timer, and Timer refreshes the countdown once a second. When the time is up, Timer has
 * the event update itself and then calls UpdateState to redraw. The event is read afresh on each
 * call, because it can be replaced while the button lives.
 */
#include "ranking/KReButton.h"

#include <algorithm>
#include <string>

#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"

namespace {

using State = KReCore::KReState;

// In this one case the text line belongs to the score, so Timer must not write the countdown over
// it. A MedalRace in Qualification shows the countdown instead.
bool KeepsScoreText(const KReCore& event) {
    return event.Type == KReType::JewelCarnival && event.State == State::Qualification;
}

}  // namespace

void KReButton::OnEnable() {
    gameObject().SetAsLastSibling();
    const auto& event = KPlayer::RankingEvent;
    if (!event || event->State == State::Unavailable) return;
    if (engine::Image* image = eventImage.get()) {
        // Any kind other than JewelCarnival takes the rune race picture. If the chosen picture is
        // missing, the sprite already on the image stays.
        engine::SpritePtr picture = event->Type == KReType::JewelCarnival ? jewelCarnivalImage : runeRaceImage;
        if (picture) image->SetSprite(picture);
    }
    engine::Text* text = TextInfo.get();
    if (!text) return;
    if (KeepsScoreText(*event)) {
        // Past the threshold the count stops at it: 100/100, never more.
        const int32_t threshold = event->QualificationOrnaments;
        text->SetText(std::to_string(std::min(event->Score, threshold)) + "/" + std::to_string(threshold));
        // A score of 25 against 100 fills a quarter of the bar. A threshold of 0 or less gives a
        // full bar instead of a division by zero.
        if (engine::Image* fill = progressFill.get())
            fill->SetFillAmount(threshold > 0 ? static_cast<float>(std::min(event->Score, threshold)) / threshold : 1);
    } else if (event->State == State::CalculatingRankings) {
        // Rankings gets no text in this method; its line is the countdown that Timer writes.
        text->SetText(KLocalization::Get("waiting"));
    } else if (event->State == State::RewardReady) {
        text->SetText(KLocalization::Get("jewel_results"));
    }
}

void KReButton::UpdateState() {
    const auto& event = KPlayer::RankingEvent;
    if (!event || event->State == State::Unavailable) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // Hidden first for every state; the Qualification case alone brings it back.
    if (auto* bar = progressBar.get()) bar->SetActive(false);
    auto hidePins = [this] {
        for (auto& pin : _jewelPins)
            if (auto* object = pin.get()) object->SetActive(false);
    };
    switch (event->State) {
        case State::Qualification:
            if (auto* bar = progressBar.get()) bar->SetActive(true);
            // In Qualification the remaining time is DateEnd minus now, so a negative value means
            // the window closed before the threshold was reached. Saving the Unavailable state
            // keeps a reload from bringing the expired qualification back.
            if (event->RemainingTime() < engine::TimeSpan::Zero) {
                event->State = State::Unavailable;
                event->Save();
                if (KSceneMap* map = KSceneMap::instance.get()) map->SidebarDisableJewel();
                gameObject().SetActive(false);
                break;
            }
            [[fallthrough]];
        case State::Rankings:
            // UpdateState can be called many times while the button is shown. The check keeps one
            // Timer running instead of adding another with each call.
            if (!timer_.IsRunning()) timer_ = StartCoroutine(Timer());
            break;
        case State::RewardReady:
            hidePins();
            if (engine::Text* text = TextInfo.get()) text->SetText(KLocalization::Get("jewel_results"));
            break;
        case State::CalculatingRankings:
            hidePins();
            break;
        default:
            break;
    }
}

engine::Routine KReButton::Timer() {
    for (;;) {
        // The shared pointer keeps this event alive through the pass and the wait after it, even
        // if KPlayer::RankingEvent is replaced meanwhile. The next pass picks up the new event,
        // and the routine ends if there is none.
        std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
        if (!event) co_return;
        // The booster is updated before its tag is drawn, so the tag shows the state that holds
        // now.
        event->reJcDoubleBoosterCore.UpdateStateOnSceneMap();
        if (event->Type == KReType::JewelCarnival)
            if (engine::GameObject* tag = dboosterTag.get()) tag->SetActive(event->reJcDoubleBoosterCore.IsActive());
        const engine::TimeSpan remaining = event->RemainingTime();
        // While the rankings are being calculated, the "waiting" text set by OnEnable stays in
        // place.
        if (!KeepsScoreText(*event) && event->State != State::CalculatingRankings)
            if (engine::Text* text = TextInfo.get()) text->SetText(TimeConverter::ToTimerString(remaining));
        if (remaining < engine::TimeSpan::Zero) {
            // The order matters: the event changes state first, then the popups it collected are
            // queued, and last the button is redrawn from the new state. The arguments -1, -1 say
            // that no level was played.
            event->UpdateState(false, -1, -1);
            event->ShowPopups();
            UpdateState();
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

void KReButton::OnClick() {
    if (const auto& event = KPlayer::RankingEvent) event->IconClicked();
}

// Can be true only in Qualification, Rankings and CalculatingRankings. In the other states
// RemainingTime is exactly zero, which is not below zero.
bool KReButton::IsEventEnded() const {
    const auto& event = KPlayer::RankingEvent;
    return event && event->RemainingTime() < engine::TimeSpan::Zero;
}

void KReButton::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({130, 140});
        // Inactive while its fields are set, so OnEnable sees them.
        root.SetActive(false);
        auto* self = root.AddComponent<KReButton>();
        // The skin is named after the running event's kind; without an event there is none.
        std::optional<KSkin> skin = KPlayer::RankingEvent ? KPlayer::GetSkin(KSkinEvent::JewelCarnival) : std::nullopt;
        if (skin) {
            // Both pictures are kept, because OnEnable chooses between them by the event's kind.
            self->jewelCarnivalImage = skin->GetImage("ButtonJewelCarnival");
            self->runeRaceImage = skin->GetImage("ButtonRuneRace");
        }

        engine::GameObject* picture =
            engine::DefaultControls::CreateImage(&root, "EventImage", {96, 96}, engine::Color::White());
        engine::PlaceAt(picture, {0.5f, 1}, {96, 96}, {0, 0});
        auto* image = picture->GetComponent<engine::Image>();
        // A rounded box stands in when there is no carnival picture, so the button still has a
        // visible face to press.
        if (!self->jewelCarnivalImage) image->SetSprite(engine::Sprite::RoundedBox(18));
        self->eventImage = image->handle<engine::Image>();
        auto* button = root.AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        // The listener holds a handle and not the pointer, so a press after the component is gone
        // does nothing.
        button->onClick.AddListener([handle = self->handle<KReButton>()] {
            if (KReButton* me = handle.get()) me->OnClick();
        });

        // Small gems around the picture, put away once the rankings close.
        const engine::Vector2 gems[] = {{-44, -6}, {44, -6}};
        for (size_t i = 0; i < std::size(gems); ++i) {
            engine::GameObject* gem = engine::DefaultControls::CreateImage(
                &root, "JewelPin" + std::to_string(i + 1), {18, 18}, engine::Color::FromRGBA8(120, 220, 255));
            engine::PlaceAt(gem, {0.5f, 1}, {18, 18}, gems[i]);
            gem->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
            // The decorations drawn over the button ignore raycasts, so a press on them still
            // reaches the picture beneath.
            gem->GetComponent<engine::Image>()->SetRaycastTarget(false);
            self->_jewelPins.push_back(gem->handle());
        }

        engine::GameObject* bar = engine::DefaultControls::CreateImage(&root, "ProgressBar", {104, 16},
                                                                       engine::Color::FromRGBA8(30, 40, 70, 230));
        engine::PlaceAt(bar, {0.5f, 0}, {104, 16}, {0, 28});
        bar->GetComponent<engine::Image>()->SetRaycastTarget(false);
        // The fill is 100 by 12 inside a bar of 104 by 16, which leaves an edge of 2 on each side.
        engine::GameObject* fill =
            engine::DefaultControls::CreateImage(bar, "Fill", {100, 12}, engine::Color::FromRGBA8(250, 200, 40));
        engine::PlaceAt(fill, {0.5f, 0.5f}, {100, 12}, {0, 0});
        auto* fillImage = fill->GetComponent<engine::Image>();
        fillImage->SetRaycastTarget(false);
        fillImage->SetType(engine::Image::Type::Filled);
        fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
        fillImage->SetFillAmount(0);
        bar->SetActive(false);
        self->progressBar = bar->handle();
        self->progressFill = fillImage->handle<engine::Image>();

        engine::GameObject* text = engine::DefaultControls::CreateText(&root, "TextInfo", "", 22, engine::Color::White());
        engine::PlaceAt(text, {0.5f, 0}, {130, 28}, {0, 0});
        text->GetComponent<engine::Text>()->SetRaycastTarget(false);
        self->TextInfo = text->GetComponent<engine::Text>()->handle<engine::Text>();

        engine::GameObject* tag = engine::DefaultControls::CreateImage(&root, "DoubleBoosterTag", {44, 28},
                                                                       engine::Color::FromRGBA8(220, 60, 90));
        engine::PlaceAt(tag, {1, 1}, {44, 28}, {0, 0});
        tag->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(10));
        tag->GetComponent<engine::Image>()->SetRaycastTarget(false);
        engine::GameObject* x2 = engine::DefaultControls::CreateText(tag, "Text", "x2", 20, engine::Color::White());
        engine::PlaceAt(x2, {0.5f, 0.5f}, {44, 28}, {0, 0});
        x2->GetComponent<engine::Text>()->SetRaycastTarget(false);
        // Hidden until Timer finds a JewelCarnival event with its booster active.
        tag->SetActive(false);
        self->dboosterTag = tag->handle();
    });
}
