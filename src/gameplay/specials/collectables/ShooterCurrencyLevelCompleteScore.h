#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

// The level-complete popup's line of gems collected in the level; hidden when the level had no
// gems to collect or none were collected.
class ShooterCurrencyLevelCompleteScore : public engine::Component {
public:
    engine::Handle<engine::Text> scoreAmount;
    engine::Handle<engine::GameObject> root;

    void Start() override;

    // The line (a gem and its count) centred at `centre` from the parent's top edge.
    static ShooterCurrencyLevelCompleteScore* Build(engine::GameObject& parent, engine::Vector2 centre);
};
