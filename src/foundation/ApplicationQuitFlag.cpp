/*
 * Registers a quit handler on the running App, once per App for each flag; that handler keeps the
 * shared state alive, and IsSet follows raw_ only while the weak pointer has not expired.
 */
#include "foundation/ApplicationQuitFlag.h"

#include "engine/App.h"

void ApplicationQuitFlag::Watch(std::function<bool(engine::App&)> hadLiveCopy) {
    if (!engine::App::HasCurrent()) return;
    engine::App& app = engine::App::Current();
    if (auto shared = shared_.lock(); shared && shared->app == &app) return;
    auto shared = std::make_shared<Shared>();
    shared->app = &app;
    app.AddQuitHandler([shared, hadLiveCopy = std::move(hadLiveCopy)] {
        if (hadLiveCopy(*shared->app)) shared->set = true;
    });
    shared_ = shared;
    raw_ = shared.get();
}
