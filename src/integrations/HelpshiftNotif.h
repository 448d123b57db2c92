#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

// The badge of a support button: shown while unread support messages wait.
class HelpshiftNotif : public engine::Component {
public:
    engine::Handle<engine::GameObject> notifIcon;

    void OnEnable() override;
    void OnDisable() override;
    void ReceivedMsgs();

private:
    void ShowBadge(bool shown);
    uint64_t subscription_ = 0;
};
