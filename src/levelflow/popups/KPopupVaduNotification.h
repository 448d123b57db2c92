#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/scene/ScreenSpotlightController.h"
#include "shell/popups/KPopup.h"

// The owl's notice on the map: [text, automaticPlay]. With automaticPlay the level just finished
// picks the notice: the chakra after level 5, the garden at its unlock level (spotlight on the
// garden button, whose confirm leads into the garden), the quests at theirs.
class KPopupVaduNotification : public KPopup {
public:
    static void RegisterTemplate();
    static constexpr float kSpotSize = 0.19f;
    // The level whose finish opens the chakra (on level 6).
    static constexpr int32_t kChakraLevel = 5;
    // The pin whose second empty star the flying owl heads for.
    static constexpr int32_t kOwlTargetLevel = 9;

    engine::Handle<engine::Text> infoText, chakraText;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> blackFader, bg, chakraLevel, gardenReturnLevel, first1kPotions;
    engine::Handle<ScreenSpotlightController> customSpotlight;
    engine::Handle<engine::Button> confirmButton;
    bool automaticPlay = false;
    std::string flyingVadu;
    int32_t currentlvl = 0;

    void OnShow(const Parameters& params) override;
    void Hide() override;
    void ShowProperMessage();
    // Fades the spotlight out (the closing animation calls it).
    void FadeOutSpot();
    // The closing animation, whose end hides the notice.
    void PlayOut();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ShowGardenNotice();
    void ShowQuestsNotice();
    void SendOwlToPin();
    // The garden button lifted above the popups while the notice stands; put back when it goes.
    engine::Handle<engine::GameObject> liftedGardenButton_;
    bool followGardenButton_ = false;
    bool hidden_ = false;
};
