#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"

// Privacy policy, terms, help and support, and the request to delete the player's data.
class SettingsOtherView : public engine::Component {
public:
    // The game's web help centre: where help leads on every build without the support SDK.
    static constexpr std::string_view webHelpCentreUrl = "https://example.com/marble/help";

    engine::Handle<engine::Button> ppButton, tocButton, deleteAccount, helpAndSupport;

    void Start() override;
    static void OpenPrivacyPolicy();
    static void OpenTermsAndConditions();
    static void OpenHelpAndSupport();
    // Offline it explains; online it closes the settings and asks for a confirmation.
    static void RequestDataDeletion();
    static void ContinueWithDataDeletion();
    // Runs on the backend client's persistent object, so it outlives the popup and the scene.
    static engine::Routine IContinueWithDataDeletion();
    static void DoNotContinueWithFeedBack();
    static void CloseSettingsPopupIfIsOpen();

private:
    // The answer: on success the title (or, there, the deletion popup); on a failure the player
    // is told and stays where they were.
    static void DataDeletionAnswered(bool requested);
};
