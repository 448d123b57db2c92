#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/TextImagePair.h"
#include "foundation/TextTemplatePair.h"
#include "shell/popups/PopupBase.h"

class PlayerSkinController;
class PlayerSkinItem;

// What the three makeover popups share: the heroine on a stand under a title banner, whose
// pictures switch once the shown skin's set is complete.
class PopupMakeoverBase : public PopupBase {
public:
    engine::Handle<engine::GameObject> standPoint;
    engine::Handle<engine::Image> standImage;
    engine::Handle<engine::Image> titleHolder;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Image> titleBanner;
    std::vector<TextImagePair> images;
    std::vector<TextTemplatePair> templates;
    engine::Color defaultColor = engine::Color::White();
    engine::Color completedColor = engine::Color::White();
    std::string currentSkinID;

    const std::string defaultStandKey = "stand_default";
    const std::string completedStandKey = "stand_complete";
    const std::string defaultTitleKey = "title_default";
    const std::string completedTitleKey = "title_complete";
    const std::string headerPortraitKey = "header_portrait";
    const std::string lioraKey = "liora";

    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::None; }

    virtual void Refresh();
    virtual void CheckStand();
    virtual void CheckTitle();
    virtual void InitUI();

    // The figure on the stand, made from the "liora" template the first time.
    PlayerSkinController* GetLiora();
    // Not the default skin, and its set complete.
    bool IsComplete() const;

protected:
    static void Place(engine::Component* part, engine::Vector2 anchored, float scale);
    static float RoundedAspect();
};
