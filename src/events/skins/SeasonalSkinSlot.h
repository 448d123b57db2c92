#pragma once

#include "engine/Component.h"
#include "events/skins/SeasonalSkinKey.h"
#include "foundation/Notifier.h"

// A place whose content is the current season's template for its key. Without a season service
// it keeps what it holds; each announcement of a new service replaces the content once.
class SeasonalSkinSlot : public engine::Component {
public:
    SeasonalSkinKey key = SeasonalSkinKey::HomescreenBackground;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Throws SeasonalSkinException, leaving the content as it was, when the template is missing.
    void ApplySeason();

private:
    CustomEventSystem::Subscription subscription_;
};
