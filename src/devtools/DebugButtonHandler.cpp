/*
 * Points a button's click at one title screen method, chosen by the text in `message` from a fixed
 * table.
 */
#include "devtools/DebugButtonHandler.h"

#include <array>
#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"

DebugButtonHandler::Operation DebugButtonHandler::Find(std::string_view name) {
    // The operations a button may name; there is no call by name otherwise.
    static const std::array<std::pair<std::string_view, Operation>, 8> table{{
        {"PlayButtonClick", &KScenePlay::PlayButtonClick},
        {"BtnGoToGameScene", &KScenePlay::BtnGoToGameScene},
        {"GoToMapScene", &KScenePlay::GoToMapScene},
        {"ConnectToFacebook", &KScenePlay::ConnectToFacebook},
        {"FBLikeGame", &KScenePlay::FBLikeGame},
        {"openPrivacyPolicy", &KScenePlay::openPrivacyPolicy},
        {"openTermsAndConditions", &KScenePlay::openTermsAndConditions},
        {"MidButtonsPosition", &KScenePlay::MidButtonsPosition},
    }};
    // The match is exact, including case; "playButtonClick" finds nothing.
    for (const auto& [known, operation] : table)
        if (known == name) return operation;
    return nullptr;
}

void DebugButtonHandler::Start() {
    engine::Button* b = button.get();
    // Without a name or a button, the listeners already on the button are left as they are.
    if (message.empty() || !b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self = handle<DebugButtonHandler>()] {
        if (DebugButtonHandler* handler = self.get()) handler->SendToReceiver();
    });
}

void DebugButtonHandler::SendToReceiver() {
    // The lookup runs again whenever the kept handle no longer resolves, for example after the
    // title screen was destroyed.
    if (!receiver.get())
        if (KScenePlay* found = gameObject().world().FindObjectOfType<KScenePlay>()) receiver = found->handle<KScenePlay>();
    KScenePlay* target = receiver.get();
    const Operation operation = Find(message);
    // An unknown name or an absent title screen makes the click do nothing.
    if (target && operation) (target->*operation)();
}
