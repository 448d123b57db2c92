#pragma once

#include <memory>
#include <vector>

#include "foundation/PersistentMonoSingleton.h"

// The registry of the live ops. For now the list of configured game-event definitions and the
// lookup by type; the live ops themselves join it with the live-ops framework.
class LiveOpsService : public PersistentMonoSingleton<LiveOpsService> {
public:
    // The base of the event definitions held in the registry.
    class GameEvent {
    public:
        virtual ~GameEvent() = default;
    };

    // The configured game-event definitions, in the order they are searched.
    std::vector<std::shared_ptr<GameEvent>> gameEvents;

    // The first game event that is a T, or none.
    template <class T>
    T* GetGameEvent() const {
        for (const auto& event : gameEvents)
            if (auto* found = dynamic_cast<T*>(event.get())) return found;
        return nullptr;
    }
};
