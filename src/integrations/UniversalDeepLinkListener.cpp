/*
 * Hands link activations from the platform to the deep-link parser, one at a time. The handler
 * lives only while the component is enabled, and a link waits frame by frame until
 * LoadingGameFinished is set.
 */
#include "integrations/UniversalDeepLinkListener.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "integrations/KDeepLinksController.h"
#include "platform/DeepLinkReception.h"

UniversalDeepLinkListener* UniversalDeepLinkListener::Create() {
    engine::GameObject* object = engine::GameObject::Create("UniversalDeepLinkListener");
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<UniversalDeepLinkListener>();
}

void UniversalDeepLinkListener::OnEnable() {
    // The callback keeps a handle and resolves it at each call, so it does nothing once the
    // listener is gone.
    platform::DeepLinkReception().SetActivationHandler([self = handle<UniversalDeepLinkListener>()](
                                                           const std::string& link) {
        if (auto* listener = self.get()) listener->OnLinkActivated(link);
    });
}

void UniversalDeepLinkListener::OnDisable() {
    platform::DeepLinkReception().SetActivationHandler({});
    // A routine stopped with its object leaves nothing to wait for.
    handling_ = false;
}

void UniversalDeepLinkListener::OnLinkActivated(const std::string& link) {
    if (handling_) {
        engine::Log::Info("Deep link dropped, another one is being handled: " + link);
        return;
    }
    // Set before the routine starts: a routine that finishes at once clears the flag, and setting
    // it afterwards would block later links.
    handling_ = true;
    _atmExecutingCoroutine = StartCoroutine(ProcessDeepLink(link));
}

// The link is taken by value because the coroutine outlives the caller's reference across its
// waits.
engine::Routine UniversalDeepLinkListener::ProcessDeepLink(std::string link) {
    auto loaded = [] { return LoadingGameFinished; };
    while (!loaded()) co_await engine::NextFrame();
    KDeepLinksController::DeserializeUniversalDeepLink(link);
    handling_ = false;
}
