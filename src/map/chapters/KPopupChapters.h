#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "map/chapters/KChapter.h"
#include "player/Chapter.h"
#include "shell/popups/KPopup.h"

// The chapters popup, from which the player jumps to any unlocked chapter: one card a chapter in
// a sideways view that snaps to one card a page, the card nearest the middle drawn largest.
class KPopupChapters : public KPopup {
public:
    static constexpr const char* kTemplate = "PopupChapters";
    static constexpr const char* kCardTemplate = "ChapterCard";
    // The resource folder of the chapter pictures: "0" for a locked card, "n" for chapter n.
    static constexpr const char* kImagesFolder = "Resources/ChapterImages";
    static void RegisterTemplate();

    // Every chapter once all levels are scored, else up to the chapter of the next level.
    static int32_t UnlockedCount();
    // The state a card plays on creation: "LockedDefaultState" past the unlocked count,
    // "InProgressDefaultState" while stars are missing, the completion transition for the chapter
    // just completed, else "CompletedDefaultState".
    static std::string CardState(const Chapter& chapter, int32_t unlockedCount, int32_t chapterCompleted);
    // The chapter featured on the first frame: the one just completed, else the chapter of the
    // last scored level, or the next one when that level closes a part and is not the last level.
    static int32_t FeaturedChapter(int32_t chapterCompleted);
    // The pictures of the images folder in the order of their numbers, up to the first gap.
    static std::vector<engine::SpritePtr> LoadChapterImages();

    std::string chapterCard = kCardTemplate;
    engine::Handle<engine::RectTransform> titleRoot;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::RectTransform> ChaptersScrollingPanel;
    engine::Handle<engine::ScrollRect> ChaptersScrollView;
    // Index: chapter number - 1.
    std::vector<engine::Handle<KChapter>> ChaptersObjects;
    std::vector<engine::SpritePtr> chapterImages;
    bool firstUpdate = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnShow(const Parameters& params) override;
    void Hide() override { ClosePopup(); }
    void ClosePopup();
    // The part of the chapter is shown: the popup closes; else that part loads and then it closes.
    void LoadChapter(int32_t chapterNumber);
    void SetFeatured(int32_t chapterNumber);
    void OnEndAnimation() override {}
    void AfterHidden() override {}

private:
    void CreateCards();
    void FirstFrame();
    void ResizeAll();
};
