/*
 * Builds a ranking row and picks its medal. The template creates all the medals on one spot and
 * stores their handles, so the row needs a call to SetRank, after index is set, to show just one
 * of them. Name, score, picture and rank number are left for the owner to fill through the
 * handles.
 */
#include "social/lives/KFriendHighScore.h"

#include <string>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"

void KFriendHighScore::RegisterTemplate() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({420, 72});
        auto* row = root.AddComponent<KFriendHighScore>();
        // One colour for each slot of medals, read with the same index, so both arrays have to
        // keep the same length.
        const engine::Color colours[] = {engine::Color::FromRGBA8(255, 205, 60), engine::Color::FromRGBA8(200, 205, 215),
                                         engine::Color::FromRGBA8(205, 127, 50), engine::Color::FromRGBA8(120, 140, 170)};
        for (size_t i = 0; i < row->medals.size(); ++i) {
            engine::GameObject* medal =
                engine::DefaultControls::CreateImage(&root, "Medal" + std::to_string(i + 1), {48, 48}, colours[i]);
            medal->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-180, 0});
            medal->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
            row->medals[i] = medal->handle();
        }
        auto text = [&](const char* name, float x, float width) {
            engine::GameObject* o = engine::DefaultControls::CreateText(&root, name, "", 22);
            o->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 0});
            o->GetComponent<engine::RectTransform>()->SetSizeDelta({width, 36});
            return o->GetComponent<engine::Text>()->handle<engine::Text>();
        };
        // Same position and width as the medals, so the number sits in the middle of the disc.
        row->rdBroj = text("Rank", -180, 48);
        engine::GameObject* avatar = engine::DefaultControls::CreateImage(&root, "Avatar", {56, 56}, engine::Color::White());
        avatar->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-115, 0});
        row->avatarImage = avatar->GetComponent<engine::Image>()->handle<engine::Image>();
        row->nameText = text("Name", 10, 180);
        row->scoreText = text("Score", 150, 110);
    });
}

void KFriendHighScore::SetRank() {
    // All are switched off first, so that a row given a new index loses its earlier medal.
    for (auto& medal : medals)
        if (engine::GameObject* m = medal.get()) m->SetActive(false);
    // Index 0, 1 and 2 pick their own medal; 3, 12 or -1 all pick the last slot. The range is
    // tested before the cast, because a negative index would turn into a huge one.
    const size_t shown = index >= 0 && index <= 2 ? static_cast<size_t>(index) : 3;
    if (engine::GameObject* m = medals[shown].get()) m->SetActive(true);
}
