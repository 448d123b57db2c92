/*
 * Shows the chest for the player's leaderboard row together with one cell per reward passed in the
 * parameters. RegisterTemplate builds the object tree and fills the handles and lists that OnShow
 * and Claim read. OnShow fixes the place, fills the rows and locks the claim button, UnlockClaim
 * releases it after a delay, and Claim then opens the chest and starts the closing clip. OnShow
 * and Claim each ask KPlayer::RankingEvent whether it is a MedalRace, and that answer selects the
 * clip names.
 */
#include "ranking/KPopupReReward.h"

#include <algorithm>

#include "analytics/KAnalyticsController.h"
#include "engine/Templates.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "liveops/KDPRewardItem.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"

namespace {

// The index of the first row marked IsMe, so the order of the board is the ranking. -1 stands for
// no event as well as for a player who is not on the board; PlaceOf accepts it and Claim passes it
// on to the analytics unchanged.
int32_t PlayerRowNow() {
    const auto& event = KPlayer::RankingEvent;
    if (!event) return -1;
    const std::vector<KReLeaderboardEntry> board = event->GetLeaderboard();
    const auto me = std::find_if(board.begin(), board.end(), [](const KReLeaderboardEntry& row) { return row.IsMe; });
    return me == board.end() ? -1 : static_cast<int32_t>(me - board.begin());
}

engine::GameObject* CellRow(engine::GameObject& parent, const std::string& name, float y) {
    engine::GameObject* row = engine::GameObject::Create(name, &parent);
    auto* rt = row->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({440, 150});
    rt->SetAnchoredPosition({0, y});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return row;
}

}  // namespace

// With Places at 5, row 3 gives 3, rows 4 to 9 give 4, and both row 10 and row -1 give 4. The
// result stays within 0 to 4, so callers need only an upper bound check before they index the
// sprite and colour lists.
int32_t KPopupReReward::PlaceOf(int32_t row) {
    if (row < 0 || row >= 10) return Places - 1;
    return std::min(row, Places - 1);
}

void KPopupReReward::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Extensions::TryGetElementAtIndex(params, 0, rewards);
    // Kept as a member so that Claim opens the same chest that was shown closed, even if the board
    // has moved since.
    place = PlaceOf(PlayerRowNow());
    const size_t p = static_cast<size_t>(place);
    if (engine::Image* chest = chestImage.get(); chest && p < closedChests.size()) chest->SetSprite(closedChests[p]);
    if (engine::Image* glow = glowImage.get(); glow && p < glowColours.size()) glow->SetColor(glowColours[p]);
    const auto& event = KPlayer::RankingEvent;
    const bool runeRace = event && event->Type == KReType::MedalRace;
    if (runeRace) PlaySound("Liora_RuneRaceReward");
    if (engine::Animator* a = BaseAnimator()) a->Play(runeRace ? "VizuvArOzudozRewardIn" : "JewelReward_in", -1, 0);

    engine::GameObject* top = firstRow.get();
    engine::GameObject* bottom = secondRow.get();
    // Five rewards are split over two rows, so the first row moves up from its built y of -20 to
    // make room. With any other count it stays where it was built.
    if (top && rewards.size() == 5)
        if (auto* rt = top->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 80});
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Of five rewards, 0 to 2 go to the top row and 3 and 4 to the bottom one. Other counts,
        // or a missing bottom row, put every cell in the top row.
        engine::GameObject* row = (rewards.size() == 5 && i >= 3 && bottom) ? bottom : top;
        if (!row) break;
        engine::GameObject* cell = engine::Templates::Instantiate(rewardCellTemplate, row);
        if (auto* item = cell ? cell->GetComponent<KDPRewardItem>() : nullptr) item->SetRewardItemData(rewards[i]);
    }
    if (engine::Button* claim = claimButton.get()) {
        // Presses are refused until UnlockClaim has waited ClaimLockSeconds, 2.2 seconds.
        claim->SetInteractable(false);
        Extensions::SetListenerWithSound(claim->onClick, PlainPopupPanel::Call(*this, &KPopupReReward::Claim));
    }
    StartCoroutine(UnlockClaim());
}

engine::Routine KPopupReReward::UnlockClaim() {
    co_await engine::WaitForSeconds(ClaimLockSeconds);
    // The handle is resolved only after the wait, because the button may be gone by then.
    if (engine::Button* claim = claimButton.get()) claim->SetInteractable(true);
}

void KPopupReReward::Claim() {
    if (claimed_) return;
    // Set before anything else, so a second press while the closing clip plays neither reports the
    // claim twice nor restarts the clips.
    claimed_ = true;
    const auto& event = KPlayer::RankingEvent;
    const bool runeRace = event && event->Type == KReType::MedalRace;
    if (runeRace)
        if (auto* analytics = KAnalyticsController::Instance()) analytics->RuneRaceRewardClaimed(event->IsUserJourney, PlayerRowNow());
    if (engine::Image* chest = chestImage.get(); chest && static_cast<size_t>(place) < openedChests.size())
        chest->SetSprite(openedChests[static_cast<size_t>(place)]);
    for (engine::GameObject* row : {firstRow.get(), secondRow.get()})
        if (row)
            for (const auto& cell : row->children())
                if (auto* a = cell->GetComponent<engine::Animator>()) a->Play("DailyPrizeItemOut", -1, 0);
    // The closing clip's end event hides the popup.
    if (engine::Animator* a = BaseAnimator())
        a->Play(runeRace ? "VizuvArOzudozRewardOut" : "JewelReward_out", -1, 0);
    else
        Hide();
}

void KPopupReReward::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupReReward>(root);
        PlainPopupPanel look;
        look.size = {480, 700};
        look.colour = engine::Color::FromRGBA8(60, 40, 110);
        look.lines = {{"Title", 36, -50, 0}};
        look.buttons = {{"ButtonClaim", KLocalization::Get("collect"), 0, 220, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("jewel_carnival_reward_title"));
        engine::GameObject* glow =
            RePopupKit::Box(*parts.panel, "Glow", {260, 260}, {0, 170}, engine::Color::White());
        glow->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        popup->glowImage = glow->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* chest = RePopupKit::Box(*parts.panel, "Chest", {170, 130}, {0, 170}, engine::Color::White());
        popup->chestImage = chest->GetComponent<engine::Image>()->handle<engine::Image>();
        const std::string base = "Resources/Ranking/Sprites/";
        // File names count from 1 and the lists from 0: place 0 uses ChestClosed1 and
        // ChestOpened1, place 4 uses ChestClosed5 and ChestOpened5.
        for (int32_t p = 1; p <= Places; ++p) {
            popup->closedChests.push_back(engine::Sprite::Load(base + "ChestClosed" + std::to_string(p)));
            popup->openedChests.push_back(engine::Sprite::Load(base + "ChestOpened" + std::to_string(p)));
        }
        // One colour per place, in order, so a change of Places needs a matching entry here. A
        // place beyond the list would leave the glow white, as it was built.
        popup->glowColours = {engine::Color::FromRGBA8(255, 214, 90, 170), engine::Color::FromRGBA8(220, 226, 240, 170),
                              engine::Color::FromRGBA8(222, 140, 70, 170), engine::Color::FromRGBA8(120, 200, 255, 150),
                              engine::Color::FromRGBA8(170, 120, 255, 130)};
        // The rows are 150 high and their positions 150 apart, so as built they touch without
        // overlapping.
        popup->firstRow = CellRow(*parts.panel, "FirstRow", -20)->handle();
        popup->secondRow = CellRow(*parts.panel, "SecondRow", -170)->handle();
        popup->claimButton = parts.buttons[0];
        PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}
