#pragma once

#include <string>
#include <vector>

#include "platform/DeepLinkReception.h"

namespace platform {

// Delivers what a test activates and keeps every activation, delivered or not.
class FakeDeepLinkReception : public IDeepLinkReception {
public:
    std::vector<std::string> activations;

    void SetActivationHandler(Handler handler) override { handler_ = std::move(handler); }
    bool HasActivationHandler() const override { return static_cast<bool>(handler_); }
    void Activate(const std::string& link) override {
        activations.push_back(link);
        if (handler_) handler_(link);
    }

private:
    Handler handler_;
};

}  // namespace platform
