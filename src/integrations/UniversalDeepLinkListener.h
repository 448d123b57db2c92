#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

// The receiver of the platform's link activations. One link is handled at a time: it waits for
// the end of the start-up's loading, then is parsed; an activation arriving meanwhile is dropped.
class UniversalDeepLinkListener : public engine::Component {
public:
    static inline bool LoadingGameFinished = false;

    // A persistent listener, made once.
    static UniversalDeepLinkListener* Create();

    void OnEnable() override;
    void OnDisable() override;
    void OnLinkActivated(const std::string& link);
    bool IsHandlingLink() const { return handling_; }

private:
    engine::Routine ProcessDeepLink(std::string link);

    bool handling_ = false;
    engine::RoutineHandle _atmExecutingCoroutine;
};
