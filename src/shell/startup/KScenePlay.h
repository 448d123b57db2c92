#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shell/startup/KScene.h"

// The title scene "ScenePlay": the play, settings and social-network buttons, the on-screen
// consent of the UxUiAll variant, the update prompts, a pending account deletion and the
// what's-new notice.
class KScenePlay : public KScene {
public:
    static constexpr const char* kSceneName = "ScenePlay";

    engine::Handle<engine::GameObject> chineseGameName;
    engine::Handle<engine::Button> settingsGameButton;
    // Its first child carries the label's localisation element ("like" / "save_progress").
    engine::Handle<engine::Button> fbButton;
    engine::Handle<engine::GameObject> policyTextButton;
    engine::Handle<engine::GameObject> tacButton;
    engine::Handle<engine::GameObject> ppButton;
    engine::Handle<engine::GameObject> fbButtonRoot;
    engine::Handle<engine::GameObject> appleButton;
    engine::Handle<engine::RectTransform> midButtons;
    // The logged-in state the social button was last set up for.
    bool fbCheck = false;
    // Set once the title, home or map scene has started in this process.
    static inline bool firstGameEnter = false;
    // Where the what's-new button goes.
    engine::Handle<engine::RectTransform> buttonsRoot;
    // The title's own view of the consent; read from the store only under UxUiAll.
    bool privacyPolicyAccepted = false;
    // The player opened the terms or the privacy page from here.
    bool _linkClicked = false;

    // The middle buttons' places by consent state.
    static constexpr engine::Vector2 kMidButtonsNotAccepted{0, 302.9f};
    static constexpr engine::Vector2 kMidButtonsNotAcceptedSize{319.4f, 405.1f};
    static constexpr engine::Vector2 kMidButtonsAccepted{0, 162.05f};
    static constexpr engine::Vector2 kMidButtonsAcceptedIOS{0, 230};
    // How often the social button follows the login state, in seconds.
    static constexpr float kSocialRefresh = 2.0f;

    void Start() override;

    void PlayButtonClick();
    void BtnGoToGameScene();
    void GoToMapScene();
    void ConnectToFacebook();
    void FBLikeGame();
    void openPrivacyPolicy();
    void openTermsAndConditions();
    void CheckButtonVisibility(engine::GameObject* button, bool privacyPolicyButton, bool isFbButton);
    void SetFBButtons(bool loggedIn);
    void MidButtonsPosition();

    // Registers the scene's builder.
    static void Register();
    static void ResetForTests() { firstGameEnter = false; }

private:
    engine::Routine FirstFrame();
    engine::Routine RefreshSocialButton();
};
