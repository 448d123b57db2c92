#include "ranking/ReJcDoubleBoosterCard.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "foundation/TimeConverter.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "shell/ui/KSkin.h"

namespace {

bool OrnamentsActiveHere() {
    const auto& event = KPlayer::RankingEvent;
    return event && event->Type == KReType::JewelCarnival && event->AreOrnementsActiveForLevel(KMetaData::CurrentLevel());
}

}  // namespace

void ReJCdoubleBoosterCardSkinController::Init() {
    const auto& event = KPlayer::RankingEvent;
    if (!event || event->State == KReCore::KReState::Qualification) return;
    const std::optional<KSkin> skin = KPlayer::GetSkin(eventType);
    const std::string name = skin ? skin->GetTemplate(templateKey) : std::string();
    if (name.empty()) return;
    if (engine::GameObject* old = alreadyCreated.get()) engine::GameObject::Destroy(old);
    alreadyCreated = {};
    if (!OrnamentsActiveHere()) return;
    engine::GameObject* card = engine::Templates::Instantiate(name, &gameObject());
    if (!card) return;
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
    if (isOnPlayPopup && (KArenaData::arenaPlaying || !OrnamentsActiveHere())) return;
    const auto& event = KPlayer::RankingEvent;
    if (event && event->IsActive() && event->reJcDoubleBoosterCore.IsActive()) {
        if (engine::GameObject* root = elementsRoot.get()) root->SetActive(true);
        StartCoroutine(CountDown());
    }
    Place();
}

engine::Routine ReJcDoubleBoosterCard::CountDown() {
    for (;;) {
        const auto& event = KPlayer::RankingEvent;
        if (engine::Text* text = timeText.get(); text && event)
            text->SetText(TimeConverter::ToTimerStringNonLocalized(event->reJcDoubleBoosterCore.RemainingTime()));
        co_await engine::WaitForSecondsRealtime(1);
    }
}

void ReJcDoubleBoosterCard::Place() {
    const float aspect = static_cast<float>(engine::Screen::width()) / std::max(1, engine::Screen::height());
    if (aspect >= 1 || !isRight) {
        const float k = aspect >= 1 ? 1 : std::clamp(aspect - 0.42f, 0.f, 0.14f) / 0.14f;
        if (engine::GameObject* parent = defaultParent_.get()) gameObject().SetParent(parent, false);
        gameObject().transform().SetLocalPosition({k * maxXOffsetCuzAspect, 0, 0});
    } else {
        gameObject().SetAsFirstSibling();
        gameObject().transform().SetLocalPosition({92, -350, 0});
    }
}
