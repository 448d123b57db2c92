#include "ranking/KReButton.h"

#include "player/KPlayer.h"
#include "ranking/KReCore.h"

void KReButton::UpdateState() {
    const auto& event = KPlayer::RankingEvent;
    using State = KReCore::KReState;
    if (!event || event->State == State::Unavailable) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (auto* bar = progressBar.get()) bar->SetActive(false);
    auto hidePins = [this] {
        for (auto& pin : _jewelPins)
            if (auto* object = pin.get()) object->SetActive(false);
    };
    switch (event->State) {
        case State::Qualification:
            if (auto* bar = progressBar.get()) bar->SetActive(true);
            if (event->RemainingTime() < engine::TimeSpan::Zero) {
                event->State = State::Unavailable;
                event->Save();
                gameObject().SetActive(false);
            }
            break;
        case State::RewardReady:
        case State::CalculatingRankings:
            hidePins();
            break;
        default:
            break;
    }
}
