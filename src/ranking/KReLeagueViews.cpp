/*
 * Shows a ranking event's leagues in two ways: as a row of flags in the overview popup, and as
 * single emblems for a result. The popup takes the row's template name from the event's skin,
 * creates the row inside its portrait group and then marks the player's league on it. The emblems
 * take a league number through SetFlag, clamp it and change their image and animation. Leagues are
 * numbered from 0 throughout, while the picture names count from 1. Handles are checked before
 * use, so a view with a missing part still shows the rest.
 */
#include "ranking/KReLeagueViews.h"

#include <algorithm>

#include "engine/Templates.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/KReLeague.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"

engine::Color ReLeagueColour(int32_t league) {
    static const std::array<engine::Color, kReLeagueCount> colours{
        engine::Color::FromRGBA8(232, 150, 40), engine::Color::FromRGBA8(50, 90, 220),
        engine::Color::FromRGBA8(40, 170, 90), engine::Color::FromRGBA8(200, 30, 60),
        engine::Color::FromRGBA8(190, 230, 250)};
    // The clamp keeps the index inside the table: -1 reads as league 0 and 7 as league 4.
    return colours[static_cast<size_t>(std::clamp(league, 0, kReLeagueCount - 1))];
}

namespace {

int32_t ClampLeague(int32_t league) { return std::clamp(league, 0, kReLeagueCount - 1); }

std::vector<engine::SpritePtr> FlagPictures() {
    std::vector<engine::SpritePtr> pictures;
    // An entry is pushed for each league whatever the load returns, so an index in the list
    // remains the league's number. League 0 loads "Rank1", league 4 "Rank5".
    for (int32_t league = 0; league < kReLeagueCount; ++league)
        pictures.push_back(engine::Sprite::Load("Resources/Ranking/Sprites/Rank" + std::to_string(league + 1)));
    return pictures;
}

// The league's picture, or its colour on a plain box when the picture is missing.
void ShowLeague(engine::Image& image, const std::vector<engine::SpritePtr>& pictures, int32_t league) {
    // An empty or short list gives no picture. A negative league does too, because the cast turns
    // it into a huge index.
    const engine::SpritePtr picture =
        static_cast<size_t>(league) < pictures.size() ? pictures[static_cast<size_t>(league)] : nullptr;
    image.SetSprite(picture ? picture : engine::Sprite::RoundedBox(12));
    // White leaves the picture's own colours as they are, while the plain box needs the league's
    // colour to be told apart.
    image.SetColor(picture ? engine::Color::White() : ReLeagueColour(league));
}

}  // namespace

engine::Animator* KLeaguesPopupTemplate::Flag(int32_t i) const {
    if (flags.empty()) return nullptr;
    // With five flags, index 7 gives the last flag. The empty list returns earlier because the
    // upper bound would be -1.
    return flags[static_cast<size_t>(std::clamp(i, 0, static_cast<int32_t>(flags.size()) - 1))].get();
}

void KLeaguesPopupTemplate::OnEnable() {
    if (engine::Animator* a = animator.get()) a->Play("LeaguesPopupFlags_in", -1, 0);
}

void KLeaguesPopupTemplate::ShowFlag(int32_t i) {
    // An index outside the row is ignored here, not clamped as in Flag, so a wrong number does not
    // raise a neighbour's flag.
    if (i < 0 || i >= static_cast<int32_t>(flags.size())) return;
    if (engine::Animator* a = flags[static_cast<size_t>(i)].get()) a->Play("ShowFlag", -1, 0);
}

void KLeaguesPopupTemplate::ShowMyLeague(int32_t i) {
    if (engine::Animator* a = Flag(i)) a->SetBool("ShowMine", true);
}

void KLeaguesPopupTemplate::ShowMyClash() {
    const auto& event = KPlayer::RankingEvent;
    // Without a running event the mark goes to league 0.
    if (engine::Animator* a = Flag(event ? event->League : 0)) a->Play("ShowMyClashLeague", -1, 0);
}

void KLeaguesPopupTemplate::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({420, 120});
        auto* holder = root.AddComponent<KLeaguesPopupTemplate>();
        auto* layout = root.AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 12;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        // Flags are added in league order, because Flag and ShowFlag use the league's number as
        // the index into flags.
        for (int32_t league = 0; league < kReLeagueCount; ++league) {
            engine::GameObject* flag = RePopupKit::Box(root, "Flag" + std::to_string(league + 1), {70, 70}, {0, 0},
                                                       engine::Color::White());
            ShowLeague(*flag->GetComponent<engine::Image>(), FlagPictures(), league);
            holder->flags.push_back(PopupText::DefaultAnimator(*flag, RePopupKit::AnimatorName));
        }
        holder->animator = PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}

void KPopupReLeague::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    engine::GameObject* group = portraitGroup.get();
    // The stored handle keeps a second showing of the same popup from adding another row to the
    // group.
    if (group && !leagueHolder) {
        const std::optional<KSkin> skin = RePopupKit::Skin();
        const std::string name = skin ? skin->GetTemplate("LeagueHolderPortrait") : std::string();
        // A skin that is missing or names no template leaves the popup without a row. Marking the
        // league is then skipped, but the popup's own animation still plays.
        if (engine::GameObject* made = name.empty() ? nullptr : engine::Templates::Instantiate(name, group))
            if (auto* holder = made->GetComponent<KLeaguesPopupTemplate>())
                leagueHolder = holder->handle<KLeaguesPopupTemplate>();
    }
    const auto& event = KPlayer::RankingEvent;
    if (KLeaguesPopupTemplate* holder = leagueHolder.get()) holder->ShowMyLeague(event ? event->League : 0);
    if (engine::Animator* a = BaseAnimator()) a->Play("JewelCarnivalLeagues_in", -1, 0);
}

void KPopupReLeague::RegisterTemplate() {
    // Registers the row together with the popup, so one call covers both templates.
    KLeaguesPopupTemplate::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupReLeague>(root);
        PlainPopupPanel look;
        look.size = {480, 460};
        look.colour = engine::Color::FromRGBA8(36, 52, 110);
        // The order matters: the texts below are set by index, 0 for the title and 1 for the text.
        look.lines = {{"Title", 34, -50, 0}, {"Text", 22, -330, 110}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("jewel_carnival_leagues_title"));
        parts.lines[1]->SetText(KLocalization::Get("jewel_carnival_leagues_text"));
        // The box has an alpha of 0, so it is not seen and serves as the parent for the row that
        // OnShow creates.
        engine::GameObject* group = RePopupKit::Box(*parts.panel, "PortraitGroup", {440, 130}, {0, 40},
                                                    engine::Color{0, 0, 0, 0});
        popup->portraitGroup = group->handle();
        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}

void KReDoneFlagTemplate::SetFlag(int32_t league) {
    // Keeps the clamped number, so after SetFlag(9) shownLeague is 4 and matches the picture
    // shown.
    shownLeague = ClampLeague(league);
    if (engine::Image* image = flag.get()) ShowLeague(*image, flagPictures, shownLeague);
    if (engine::Animator* a = animator.get()) {
        a->SetBool("ShowMine", true);
        a->Play("ShowFlag", -1, 0);
    }
}

void KReDoneFlagTemplate::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({140, 190});
        auto* emblem = root.AddComponent<KReDoneFlagTemplate>();
        engine::GameObject* flag = RePopupKit::Box(root, "Flag", {160, 160}, {0, 0}, engine::Color::White());
        emblem->flag = flag->GetComponent<engine::Image>()->handle<engine::Image>();
        // SetFlag draws from this list. If it were left empty, each league would appear as a
        // coloured box.
        emblem->flagPictures = FlagPictures();
        emblem->animator = PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}

void KReDoneCrownTemplate::SetFlag(int32_t league) {
    // League 2 asks the skin for "Rank3", and both rank images get that same picture.
    const engine::SpritePtr picture = RePopupKit::SkinImage("Rank" + std::to_string(ClampLeague(league) + 1));
    for (const auto& rank : rankImages)
        if (engine::Image* image = rank.get()) {
            // Without a skin picture the images keep the sprite they have, but they are still
            // switched on.
            if (picture) image->SetSprite(picture);
            image->SetEnabled(true);
        }
    if (engine::Animator* a = animator.get()) a->Play("ShowMyClashLeague", -1, 0);
}

void KReDoneFlagNoAnimTemplate::SetFlag(int32_t league) {
    // Clamps and draws like the raised flag emblem, but plays no animation.
    shownLeague = ClampLeague(league);
    if (engine::Image* image = flag.get()) ShowLeague(*image, flagPictures, shownLeague);
}
