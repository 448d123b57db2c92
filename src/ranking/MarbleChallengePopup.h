#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/PlainPopupPanel.h"

class HalloweenGhostsFade;

// What the marble challenge's popups share: the default popup animation in and out, the
// seasonal title, and the ghosts fading out as they close.
class MarbleChallengePopup : public KPopup {
public:
    void Awake() override;
    void Hide() override;
    // Plays the closing animation once.
    void Close();

    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::GameObject> title, halloween;
    engine::Handle<HalloweenGhostsFade> ghostsFader;
    engine::Handle<engine::Animator> animator;

    // A plain panel with a title line, a message line and an OK button.
    template <class Popup>
    static Popup* BuildPanel(engine::GameObject& root, const std::string& titleKey, const std::string& messageKey,
                             engine::Color colour) {
        auto* popup = PlainPopupPanel::MakeRoot<Popup>(root);
        BuildParts(root, *popup, titleKey, messageKey, colour);
        return popup;
    }
    // The panel the parts hang from, while the template is built.
    engine::GameObject* panel_ = nullptr;

protected:
    // The seasonal look and the opening animation; the close button (and OK unless `okCloses`
    // is false) close the popup.
    void ShowCommon(bool okCloses = true);
    static void BuildParts(engine::GameObject& root, MarbleChallengePopup& popup, const std::string& titleKey,
                           const std::string& messageKey, engine::Color colour);

private:
    bool closing_ = false;
};

// The challenge's announcement on the map: its clock starts when it is shown.
class KPopupMarbleChallenge : public MarbleChallengePopup {
public:
    static void RegisterTemplate();
    void OnShow(const Parameters& params) override;
    engine::Handle<engine::Button> infoButton;
    engine::Handle<engine::GameObject> popupRoot, BkgImg;
};

// The challenge's rules.
class KPopupMarbleChallengeHowToPlay : public MarbleChallengePopup {
public:
    static void RegisterTemplate();
    void OnShow(const Parameters& params) override;
};

// The won challenge; showing it closes the challenge.
class KPopupMarbleChallengeComplete : public MarbleChallengePopup {
public:
    static void RegisterTemplate();
    void OnShow(const Parameters& params) override;
    engine::Handle<engine::GameObject> popupRoot, pumpkin;
};

// The lost challenge; showing it closes the challenge and its sidebar entry.
class KPopupMarbleChallengeOver : public MarbleChallengePopup {
public:
    static void RegisterTemplate();
    void OnShow(const Parameters& params) override;
    engine::Handle<engine::GameObject> elementsRoot;
};

// The skin's look of the lost challenge.
void RegisterChallengeOverLook();

// Closes a shown challenge result: the challenge is over from now on.
void CloseMarbleChallenge();
