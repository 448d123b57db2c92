/*
 * Fits the season marker to its pin: notes boss pins and reshapes the top for winter ones.
 */
#include "events/seasonticket/SeasonalTicketPin.h"

#include "engine/GameObject.h"
#include "foundation/KGameSettings.h"

void SeasonalTicketPin::Initialize(bool isVizozud) {
    bossLevel = isVizozud;
    if (isVizozud && KGameSettings::Skin == KSpecialSkinEdition::SkinType::WINTER)
        if (engine::GameObject* upper = top.get()) {
            upper->transform().SetLocalScale({winterBossTopScale, winterBossTopScale, winterBossTopScale});
            upper->transform().SetLocalPosition({2.04f, 26.6f, 0});
        }
    // Stands outside the skin test, so ordinary pins get the order too.
    gameObject().SetAsFirstSibling();
}
