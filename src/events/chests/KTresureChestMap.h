#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventInterfaces.h"
#include "ranking/KArenaData.h"

// A chest standing on an arena pin. Its animator has the states "ChestIdle", "ChestOpen" and
// "ChestIn"; a press opens it for a moment and shows what chests of its type hold.
class KTresureChestMap : public engine::Component, public engine::IPointerClickHandler {
public:
    // The chest art on an arena pin, one per chest type.
    static constexpr const char* WoodTemplate = "ArenaChestWOOD";
    static constexpr const char* SilverTemplate = "ArenaChestSILVER";
    static constexpr const char* GoldTemplate = "ArenaChestGOLD";
    static constexpr const char* AnimatorName = "ArenaTreasureChest";

    KArenaData::TCTtype tcType = KArenaData::TCTtype::WOOD;
    std::optional<KArenaData> arenaData;
    engine::Handle<engine::Animator> animator;
    // Where the previews appear; the chest itself when unset.
    engine::Handle<engine::GameObject> previewHolder;
    std::string previewTemplate = "KTreasureChestRewardPreview";
    // How long a press keeps the chest open.
    float delayUntilClose = 2.0f;
    bool canPreview = false;

    void OnEnable() override;
    void OnPointerClick(engine::PointerEventData&) override { PreviewOnPress(delayUntilClose); }
    // Ignored while a preview shows.
    void PreviewOnPress(float delayUntilClose);

    static const char* TemplateFor(KArenaData::TCTtype type);
    // The three chest templates and the preview's.
    static void RegisterTemplates();

private:
    void ShowRewards(float lifetime);
    engine::Routine CloseAfter(float seconds);
};
