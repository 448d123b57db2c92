#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The system's app and universal link activations, each as the full link text.
class IDeepLinkReception {
public:
    using Handler = std::function<void(const std::string& link)>;
    virtual ~IDeepLinkReception() = default;
    // The one receiver of activations; an empty handler stops delivery.
    virtual void SetActivationHandler(Handler handler) = 0;
    virtual bool HasActivationHandler() const = 0;
    // A link was activated. Without a receiver the activation is lost, as on a device whose
    // game has not subscribed yet.
    virtual void Activate(const std::string& link) = 0;
};

// A desktop registers no link schemes: its activations come from the scripted input.
class DesktopDeepLinkReception : public IDeepLinkReception {
public:
    void SetActivationHandler(Handler handler) override { handler_ = std::move(handler); }
    bool HasActivationHandler() const override { return static_cast<bool>(handler_); }
    void Activate(const std::string& link) override;

private:
    Handler handler_;
};

// The reception the game uses; DesktopDeepLinkReception until another is installed.
IDeepLinkReception& DeepLinkReception();
// Replaces it (nullptr puts the desktop one back).
void InstallDeepLinkReception(std::unique_ptr<IDeepLinkReception> reception);

}  // namespace platform
