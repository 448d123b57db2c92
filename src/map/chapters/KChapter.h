#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One card of the chapters popup. Every setter leaves a widget the card's art lacks untouched.
class KChapter : public engine::Component {
public:
    std::vector<engine::Handle<engine::Text>> chapterName;  // all receive the name
    engine::Handle<engine::Text> chapterNumber;
    engine::Handle<engine::Text> chapterLevels;
    engine::Handle<engine::Text> chapterProgress;
    engine::Handle<engine::Image> chapterImage;
    engine::Handle<engine::Image> chapterenterScrollBar;  // a progress bar by its fill amount
    engine::Handle<engine::Button> chapterSelectButton;
    engine::Handle<engine::Button> chapterenterButton;
    engine::Handle<engine::Image> chapterBGImage;
    engine::Handle<engine::CanvasGroup> cardAlpha;
    // The card's last distance from the centre of the view.
    float distance = 0;
    engine::Handle<engine::Animator> animator;

    void SetChapterName(const std::string& name);
    void SetChapterNumber(int32_t number);
    void SetChapterLevels(const std::string& levels);
    void SetChapterProgress(const std::string& progress);
    void SetChapterImage(engine::SpritePtr sprite);
    void SetChapterScroolbar(float fill);
    void SetChapterBackgorund(engine::SpritePtr sprite);

    // A card shrinks with its distance from the centre of the view, down to half size.
    static float ScaleAt(float distance);
    // Beyond this distance a card is not drawn at all.
    static constexpr float kVisibleDistance = 540;
};
