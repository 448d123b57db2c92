#pragma once

#include <memory>

#include "engine/Task.h"

namespace platform {

// The engine vendor's gaming services. Initialize starts them; the task ends when they have
// answered (faulted when they failed). Starting may itself throw.
class IGamingServices {
public:
    virtual ~IGamingServices() = default;
    virtual engine::Task<void> Initialize() = 0;
};

// The desktop has nothing to start: the services answer at once.
class DesktopGamingServices : public IGamingServices {
public:
    engine::Task<void> Initialize() override { return engine::Task<void>::FromResult({}); }
};

IGamingServices& GamingServices();
// Replaces the services (nullptr puts the desktop default back).
void InstallGamingServices(std::unique_ptr<IGamingServices> services);

}  // namespace platform
