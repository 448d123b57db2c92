/*
 * Puts the double-booster card on its host and keeps its countdown, bubble and position up to
 * date. The skin controller checks the event and level, instantiates the template named by the
 * skin and calls Init on the card. Init fills the bubble text, shows the visible part and starts
 * the countdown if the booster is active, wires the buttons and places the card. A button press
 * goes through ToggleBubble, which positions the bubble and leaves the opening and closing to
 * ReJcDoubleBoosterCardBubble.
 */
#include "ranking/ReJcDoubleBoosterCard.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/KSkin.h"

namespace {

// False without an event or for another event type, so the ornament query is reached only for a
// jewel carnival.
bool OrnamentsActiveHere() {
    const auto& event = KPlayer::RankingEvent;
    return event && event->Type == KReType::JewelCarnival && event->AreOrnementsActiveForLevel(KMetaData::CurrentLevel());
}

}  // namespace

void ReJCdoubleBoosterCardSkinController::Init() {
    const auto& event = KPlayer::RankingEvent;
    // This return and the one for an empty template name come before the old card is destroyed, so
    // an existing card stays in place in those cases. Once past them the old card goes, even if
    // the level has no ornaments and nothing replaces it.
    if (!event || event->State == KReCore::KReState::Qualification) return;
    const std::optional<KSkin> skin = KPlayer::GetSkin(eventType);
    const std::string name = skin ? skin->GetTemplate(templateKey) : std::string();
    if (name.empty()) return;
    if (engine::GameObject* old = alreadyCreated.get()) engine::GameObject::Destroy(old);
    // Cleared at once, so that the returns below don't leave a handle to the destroyed card.
    alreadyCreated = {};
    if (!OrnamentsActiveHere()) return;
    engine::GameObject* card = engine::Templates::Instantiate(name, &gameObject());
    if (!card) return;
    // First among its siblings, so the host's other children are drawn over it.
    card->SetAsFirstSibling();
    alreadyCreated = card->handle();
    if (auto* component = card->GetComponent<ReJcDoubleBoosterCard>())
        component->Init(isRight, maxXOffsetCuzAspect, isOnPlayPopup);
    else
        engine::Log::Error("The double-booster card template '" + name + "' has no card");
}

void ReJcDoubleBoosterCard::Init(bool right, float maxXOffset, bool isOnPlayPopup) {
    isRight = right;
    maxXOffsetCuzAspect = maxXOffset;
    if (engine::GameObject* parent = gameObject().parent()) defaultParent_ = parent->handle();
    // On the level start popup, an arena game or a level without active ornaments ends the set-up
    // here: the elements stay hidden as the template left them, and the buttons get no listeners.
    if (isOnPlayPopup && (KArenaData::arenaPlaying || !OrnamentsActiveHere())) return;
    std::string items = RePopupKit::SkinText("CarnivalItems");
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII text can be where char is signed.
    std::transform(items.begin(), items.end(), items.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string bubble = KLocalization::Get("jewel_carnival_dbooster_items_doubled");
    // 7 is the length of "[ITEMS]". With items "gems", "[ITEMS] count twice" becomes "gems count
    // twice". Only the first tag is replaced, and a text without one is shown unchanged.
    if (const size_t at = bubble.find("[ITEMS]"); at != std::string::npos) bubble.replace(at, 7, items);
    RePopupKit::SetText(textBubbleText, bubble);
    const auto& event = KPlayer::RankingEvent;
    if (event && event->IsActive() && event->reJcDoubleBoosterCore.IsActive()) {
        if (engine::GameObject* root = elementsRoot.get()) root->SetActive(true);
        StartCoroutine(CountDown());
    }
    for (const auto& button : {infoButton, textBubbleButton})
        if (engine::Button* b = button.get()) {
            // Without this, a second Init would leave two listeners, and one tap would call
            // ToggleBubble twice.
            b->onClick.RemoveAllListeners();
            // Captures a handle rather than this, so a click that outlives the card finds nothing
            // and does nothing.
            b->onClick.AddListener([self = handle<ReJcDoubleBoosterCard>()] {
                if (auto* card = self.get()) card->ToggleBubble();
            });
        }
    // Placed twice: the first placement can move the card under another parent.
    Place();
    Place();
}

void ReJcDoubleBoosterCard::ToggleBubble() {
    MoveBubble();
    if (auto* bubble = textBubbleAnimator.get()) bubble->Toggle();
}

// Copying the anchored position works because the template makes the bubble and the centre object
// children of the same Elements object. If either were moved to another parent, the numbers would
// no longer mean the same place.
void ReJcDoubleBoosterCard::MoveBubble() {
    auto* bubble = textBubbleAnimator.get();
    engine::GameObject* centre = infoButtonCentar.get();
    if (!bubble || !centre) return;
    auto* bubbleRt = bubble->gameObject().GetComponent<engine::RectTransform>();
    auto* centreRt = centre->GetComponent<engine::RectTransform>();
    if (bubbleRt && centreRt) bubbleRt->SetAnchoredPosition(centreRt->anchoredPosition());
}

void ReJcDoubleBoosterCard::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({150, 120});
        auto* card = root.AddComponent<ReJcDoubleBoosterCard>();
        engine::GameObject* elements = RePopupKit::Box(root, "Elements", {150, 120}, {0, 0},
                                                       engine::Color::FromRGBA8(150, 40, 110));
        elements->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(16));
        elements->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
        // Hidden until Init finds the booster active; the label, time, button and bubble are all
        // inside it and appear with it.
        elements->SetActive(false);
        card->elementsRoot = elements->handle();
        engine::Handle<engine::Text> label = RePopupKit::Label(*elements, "Label", {140, 30}, {0, 34}, 20);
        RePopupKit::SetText(label, "x2");
        card->timeText = RePopupKit::Label(*elements, "Time", {140, 30}, {0, -4}, 20);
        engine::GameObject* info = engine::DefaultControls::CreateButton(elements, "InfoButton", "i", {36, 36});
        info->GetComponent<engine::RectTransform>()->SetAnchoredPosition({50, -38});
        card->infoButton = info->GetComponent<engine::Button>()->handle<engine::Button>();
        engine::GameObject* centre = engine::GameObject::Create("InfoButtonCentar", elements);
        centre->AddComponent<engine::RectTransform>()->SetAnchoredPosition({50, 40});
        card->infoButtonCentar = centre->handle();
        engine::GameObject* bubble = RePopupKit::Box(*elements, "TextBubble", {220, 90}, {50, 40}, engine::Color::White());
        bubble->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(14));
        card->textBubbleText = RePopupKit::Label(*bubble, "Text", {200, 80}, {0, 0}, 18);
        if (engine::Text* t = card->textBubbleText.get()) t->SetColor(engine::Color::Black());
        auto* bubbleButton = bubble->AddComponent<engine::Button>();
        card->textBubbleButton = bubbleButton->handle<engine::Button>();
        auto* bubbleView = bubble->AddComponent<ReJcDoubleBoosterCardBubble>();
        bubbleView->bubbleAnimator = PopupText::DefaultAnimator(*bubble, RePopupKit::AnimatorName);
        card->textBubbleAnimator = bubbleView->handle<ReJcDoubleBoosterCardBubble>();
    });
}

// Has no exit of its own. The event is read anew on each pass, so one that is replaced or cleared
// between ticks is handled, and the real-time wait keeps the clock running while game time is
// paused.
engine::Routine ReJcDoubleBoosterCard::CountDown() {
    for (;;) {
        const auto& event = KPlayer::RankingEvent;
        if (engine::Text* text = timeText.get(); text && event)
            text->SetText(TimeConverter::ToTimerStringNonLocalized(event->reJcDoubleBoosterCore.RemainingTime()));
        co_await engine::WaitForSecondsRealtime(1);
    }
}

// The max guards against dividing by a height of 0. A right-hand card in portrait goes to a fixed
// spot under its current parent; the other cases return to the parent remembered by Init.
void ReJcDoubleBoosterCard::Place() {
    const float aspect = static_cast<float>(engine::Screen::width()) / std::max(1, engine::Screen::height());
    if (aspect >= 1 || !isRight) {
        // Scales the offset with the screen's width: 0 at an aspect of 0.42 or less, full from
        // 0.56 up. At 0.49, k = 0.07 / 0.14 = 0.5, so a maximum offset of 100 becomes 50.
        const float k = aspect >= 1 ? 1 : std::clamp(aspect - 0.42f, 0.f, 0.14f) / 0.14f;
        if (engine::GameObject* parent = defaultParent_.get()) gameObject().SetParent(parent, false);
        gameObject().transform().SetLocalPosition({k * maxXOffsetCuzAspect, 0, 0});
    } else {
        gameObject().SetAsFirstSibling();
        gameObject().transform().SetLocalPosition({92, -350, 0});
    }
}
