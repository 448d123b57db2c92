/*
 * Hands scripted link commands to the platform's link reception, checked once a frame by a
 * component that sits on the link listener's own object.
 */
#include "DeepLinkInput.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "integrations/UniversalDeepLinkListener.h"
#include "platform/DeepLinkReception.h"

void DeepLinkInput::Install() {
    UniversalDeepLinkListener* listener = UniversalDeepLinkListener::Create();
    listener->gameObject().AddComponent<DeepLinkInput>();
}

void DeepLinkInput::Update() {
    for (const engine::InputCommand& command : engine::Input::state().commands()) {
        if (command.action != kAction || command.args.empty()) continue;
        std::string link = command.args[0];
        // The arguments arrive split, so single spaces join them again: "a" and "b" become "a b".
        for (size_t i = 1; i < command.args.size(); ++i) link += " " + command.args[i];
        platform::DeepLinkReception().Activate(link);
    }
}
