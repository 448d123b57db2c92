#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "shell/startup/ILoadGame.h"
#include "shell/startup/KScene.h"

// The first scene, "SceneLoadGame": a loading screen that runs the start-up sequence.
class KSceneLoadGame : public KScene {
public:
    static constexpr const char* kSceneName = "SceneLoadGame";

    engine::Handle<engine::Text> loadingText;
    engine::Handle<engine::Text> loadingDotsText;
    engine::Handle<engine::Text> playerUid;
    engine::Handle<engine::Text> appVersion;

    // The loader, made on first use: the web loader when answering as the social-network web
    // platform, else the mobile one. Nullptr when no world runs.
    static ILoadGame* Manager();

    void Start() override;
    // "App version: " and "User ID: " (the latter only when an id is stored).
    void SetMetadata();
    // Bound to the user-id text: copies the stored id and says so.
    void CopyToClipboard();

    // Registers the scene's builder.
    static void Register();
    static void ResetForTests();

private:
    engine::Routine FirstScene();
    static inline engine::Handle<engine::Component> _manager;
};
