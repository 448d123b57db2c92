#pragma once

#include <memory>

namespace platform {

// The one installed implementation of a vendor seam: `Make` builds the desktop default on first
// use, Install replaces it (tests install fakes; nullptr puts the default back).
template <class Interface, std::unique_ptr<Interface> (*Make)()>
class ServiceSlot {
public:
    static Interface& Get() {
        auto& service = Slot();
        if (!service) service = Make();
        return *service;
    }
    static void Install(std::unique_ptr<Interface> service) { Slot() = std::move(service); }

private:
    static std::unique_ptr<Interface>& Slot() {
        static std::unique_ptr<Interface> service;
        return service;
    }
};

}  // namespace platform
