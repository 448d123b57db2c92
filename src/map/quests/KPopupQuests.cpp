#include "map/quests/KPopupQuests.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "map/hud/KQuestsSidebar.h"
#include "shell/popups/KSingletonePopupController.h"

void KPopupQuests::RegisterTemplate() {
    engine::Templates::Register("PopupQuests", [](engine::GameObject& root) {
        // Nothing to draw: the sidebar's own panel and fader show over the map.
        root.AddComponent<engine::RectTransform>()->Stretch();
        root.AddComponent<KPopupQuests>();
    });
}

void KPopupQuests::OnShow(const Parameters&) {
    StartCoroutine(OpenSidebarWhenReady());
}

engine::Routine KPopupQuests::OpenSidebarWhenReady() {
    for (;;) {
        KQuestsSidebar* sidebar = KQuestsSidebar::Instance();
        if (sidebar && sidebar->initDone) break;
        co_await engine::NextFrame();
    }
    KQuestsSidebar* sidebar = KQuestsSidebar::Instance();
    engine::Toggle* handle = sidebar ? sidebar->sidebarButton.get() : nullptr;
    if (!handle) co_return;
    // Raised even when the handle is on already, so the panel opens on the quests in any case.
    handle->SetIsOnWithoutNotify(true);
    handle->onValueChanged.Invoke(true);
}

void KPopupQuests::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}
