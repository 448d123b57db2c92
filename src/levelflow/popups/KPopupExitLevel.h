#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

class KReCore;

// Asks whether the player really leaves the running level. Quitting counts as a lost level: the
// level failed popup records it, then the quit ending goes home (or back to the arena).
class KPopupExitLevel : public KPopup {
public:
    static void RegisterTemplate();

    struct Panels {
        bool jewelRoot = false, normalRoot = true;
        // Unset: left as they are.
        int jewelObj = -1, clashObj = -1;
    };
    // Which panels show for the ranking event and the jewels at stake.
    static Panels PanelsFor(const KReCore* event, int32_t jewels);

    void Awake() override;
    void Start() override;
    // Parameters are ignored.
    void OnShow(const Parameters& params) override;
    void Hide() override { ClosePopup(); }
    void OnEndAnimation() override;
    void ContinueAction();
    void QuitAction();
    void ClosePopup();

    std::vector<engine::Handle<engine::Button>> quitPopupButton, playPopupButton, closeButtons;
    bool close = false, quit = false;
    engine::Handle<engine::Text> descriptionText, jewelCounter;
    int32_t tempScore = 0;
    engine::Handle<engine::GameObject> normalRoot, jewelRoot, jewelObj, clashObj;
    engine::Handle<engine::Animator> animator;

private:
    void PlayOut();
    bool ended_ = false;
};
