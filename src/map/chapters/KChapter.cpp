/*
 * Pushes the texts, pictures and fill amount it is given into the widgets of one chapter card,
 * skipping each handle that resolves to null.
 */
#include "map/chapters/KChapter.h"

#include <algorithm>

void KChapter::SetChapterName(const std::string& name) {
    for (const auto& label : chapterName)
        if (auto* text = label.get()) text->SetText(name);
}

void KChapter::SetChapterNumber(int32_t number) {
    if (auto* text = chapterNumber.get()) text->SetText(std::to_string(number));
}

void KChapter::SetChapterLevels(const std::string& levels) {
    if (auto* text = chapterLevels.get()) text->SetText(levels);
}

void KChapter::SetChapterProgress(const std::string& progress) {
    if (auto* text = chapterProgress.get()) text->SetText(progress);
}

void KChapter::SetChapterImage(engine::SpritePtr sprite) {
    if (auto* image = chapterImage.get()) image->SetSprite(std::move(sprite));
}

void KChapter::SetChapterScroolbar(float fill) {
    if (auto* bar = chapterenterScrollBar.get()) bar->SetFillAmount(fill);
}

void KChapter::SetChapterBackgorund(engine::SpritePtr sprite) {
    if (auto* image = chapterBGImage.get()) image->SetSprite(std::move(sprite));
}

// Gives 0.8 at the centre, 0.8 / 1.25 = 0.64 at 250 and the floor of 0.5 from 600 on.
// KPopupChapters::ResizeAll passes an absolute value, so the distance is not negative.
float KChapter::ScaleAt(float distance) {
    return std::max(0.8f / (1 + distance / 1000), 0.5f);
}
