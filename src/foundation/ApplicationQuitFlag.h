#pragma once

#include <functional>
#include <memory>

namespace engine {
class App;
}

// "The application is quitting" for one singleton type. It belongs to the running App: it is set
// by that App's shutdown when a live copy of the type got the quit callback, stays set for the rest
// of that App, and a new App (the next run, the next test) starts with it clear.
class ApplicationQuitFlag {
public:
    // Watches the running App (once per App; no App, no watch). `hadLiveCopy` is asked after the
    // quit callbacks: whether a copy of the type was live to receive one.
    void Watch(std::function<bool(engine::App&)> hadLiveCopy);
    // Asked on every singleton look-up: alive while not expired, so read without a share.
    bool IsSet() const { return raw_ && !shared_.expired() && raw_->set; }

private:
    struct Shared {
        engine::App* app = nullptr;
        bool set = false;
    };
    // The App's quit handler owns the shared state, so it expires with the App.
    std::weak_ptr<Shared> shared_;
    Shared* raw_ = nullptr;
};
