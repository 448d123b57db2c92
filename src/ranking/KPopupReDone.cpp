/*
 * Presents the result of the finished ranking event and pays its reward when the popup closes.
 * OnShow works out the league after the move, fills the texts, makes the emblem, logs the ending
 * and starts the routine that sets the flag. Hide closes the popup, has ClaimResult grant and save
 * the reward, then opens the prize popup if there was one. The steps share KPlayer::RankingEvent,
 * which can be null and is tested before use. `league` must be set before EmblemRoutine runs,
 * since the flag is drawn from it.
 */
#include "ranking/KPopupReDone.h"

#include <algorithm>

#include "analytics/EvEventEnded.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Templates.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "ranking/KReCore.h"
#include "ranking/KReLeague.h"
#include "ranking/KReLeagueViews.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"

namespace {

// Zero-based index of the player's row in the leaderboard, or -1 when no row is marked IsMe.
// ClaimResult passes the result on to GetRewards, so -1 can arrive there too.
int32_t PlayerRow(KReCore& event) {
    const std::vector<KReLeaderboardEntry> board = event.GetLeaderboard();
    const auto me = std::find_if(board.begin(), board.end(), [](const KReLeaderboardEntry& row) { return row.IsMe; });
    return me == board.end() ? -1 : static_cast<int32_t>(me - board.begin());
}

}  // namespace

// Uses the same RankUp as KPopupReDone::OnShow. OnShow picks the sprite and activates the object;
// the tint and the rotation come from here.
void KPopupReDoneArrow::Start() {
    if (const auto& event = KPlayer::RankingEvent) Show(event->RankUp);
}

void KPopupReDoneArrow::Show(int32_t rankUp) {
    engine::Image* arrow = image.get();
    if (!arrow) return;
    auto& object = arrow->gameObject();
    if (rankUp == 1) {
        object.SetActive(true);
        arrow->SetColor({0, 1, 0, 1});
        object.transform().SetLocalRotation(0);
    } else if (rankUp == -1) {
        object.SetActive(true);
        arrow->SetColor({1, 0, 0, 1});
        object.transform().SetLocalRotation(180);
    } else if (rankUp == 0) {
        object.SetActive(false);
    }
}

// The clamp keeps a move at either end in place: league 0 with rankUp -1 stays 0, and the last
// league with rankUp 1 stays the last.
int32_t KPopupReDone::ResultLeague(int32_t league, int32_t rankUp) {
    return std::clamp(league + rankUp, 0, kReLeagueCount - 1);
}

void KPopupReDone::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    const auto& event = KPlayer::RankingEvent;
    if (!event) return;
    league = ResultLeague(event->League, event->RankUp);
    // Leagues count from 0 but the skin's text keys from 1, so league 0 reads "Rank1".
    RePopupKit::SetText(leagueTitle, RePopupKit::SkinText("Rank" + std::to_string(league + 1)));
    MakeEmblem();
    LogEnded();
    // Hidden first, so a rankUp of 0 leaves no arrow, even if an earlier show had switched it on.
    if (engine::Image* indicator = promotionIndicator.get()) indicator->gameObject().SetActive(false);
    const int32_t rankUp = event->RankUp;
    if (rankUp == 1 || rankUp == -1 || rankUp == 0) {
        // Maps the movement to the text keys' suffix: promotion 1, relegation 2, no change 3. A
        // relegation thus reads "DoneTitle2" and "DoneDesc2".
        const int32_t n = rankUp == 1 ? 1 : rankUp == -1 ? 2 : 3;
        RePopupKit::SetText(title, RePopupKit::SkinText("DoneTitle" + std::to_string(n)));
        RePopupKit::SetText(description, RePopupKit::SkinText("DoneDesc" + std::to_string(n)));
        if (engine::Image* indicator = promotionIndicator.get(); indicator && rankUp != 0) {
            indicator->SetSprite(rankUp == 1 ? upPicture : downPicture);
            indicator->gameObject().SetActive(true);
        }
    }
    // Set once `league` is known. An OnEnable that comes before OnShow finds it false and does not
    // start the routine with the default league.
    shown_ = true;
    StartCoroutine(EmblemRoutine());
}

void KPopupReDone::OnEnable() {
    PopupBase::OnEnable();
    // Coming back from under another popup raises the flag again.
    if (shown_) StartCoroutine(EmblemRoutine());
}

void KPopupReDone::MakeEmblem() {
    engine::GameObject* root = emblemRoot.get();
    // An emblem already made is kept, so showing the popup again does not stack a second one.
    // Without a skin or a template name there is no emblem, and EmblemRoutine ends at once.
    if (!root || createdEmblem) return;
    const std::optional<KSkin> skin = RePopupKit::Skin();
    const std::string name = skin ? skin->GetTemplate("DoneEmblem") : std::string();
    if (name.empty()) return;
    if (engine::GameObject* emblem = engine::Templates::Instantiate(name, root)) createdEmblem = emblem->handle();
}

// Logs the league the event was played in, not the `league` reached after the move. A scavenger
// hunt sends an empty league name and a movement of 0.
void KPopupReDone::LogEnded() {
    const auto& event = KPlayer::RankingEvent;
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!event || !pipeline) return;
    const std::string groupId = pipeline->GetGroupId("", -1);
    if (event->Type == KReType::ScavangerHunt) {
        pipeline->LogEvent(FHAnalytics::EvEventEnded("Ranking", "ScavengerHunt", event->IsUserJourney, "",
                                        event->RewardLeaderboardPosition, 0, event->GetRealMembersCount(), groupId,
                                        event->Score));
        return;
    }
    const std::string name = event->Type == KReType::JewelCarnival ? "JewelCarnival" : "RuneRace";
    pipeline->LogEvent(FHAnalytics::EvEventEnded("Ranking", name, event->IsUserJourney, KReLeagueName(event->League),
                                    event->RewardLeaderboardPosition, event->RankUp, event->GetRealMembersCount(),
                                    groupId, event->Score));
}

engine::Routine KPopupReDone::EmblemRoutine() {
    engine::GameObject* emblem = createdEmblem.get();
    if (!emblem) co_return;
    // An emblem without animation gets its flag at once. Otherwise the flag waits for the popup's
    // opening clip, or 0.25 seconds when there is no animator.
    if (auto* still = emblem->GetComponent<KReDoneFlagNoAnimTemplate>()) {
        still->SetFlag(league);
        co_return;
    }
    float wait = 0.25f;
    if (engine::Animator* a = BaseAnimator()) wait = a->GetClipLength("PopupDefault_in");
    co_await engine::WaitForSeconds(wait);
    // Looked up again because the emblem may have been destroyed during the wait. The flag is
    // found by its interface, so a skin's emblem can use any component that implements IFlag; the
    // first one found is set.
    if (engine::GameObject* made = createdEmblem.get())
        for (const auto& component : made->components())
            if (auto* flag = dynamic_cast<IFlag*>(component.get())) {
                flag->SetFlag(league);
                break;
            }
}

// Has no once-only check of its own: within the popup, claimed_ in Hide keeps it from running
// twice.
std::vector<KDailyPrizeData::DPRewardItem> KPopupReDone::ClaimResult() {
    const auto& event = KPlayer::RankingEvent;
    if (!event) return {};
    auto* popups = KSingletonePopupController::Instance();
    if (popups && popups->IsPopupOpened(PopupType::PopupRuneRaceLeaderboard))
        popups->ClosePopupByType(PopupType::PopupRuneRaceLeaderboard);
    // A window that closed during the qualification leaves a board of bots scored below the
    // player: its first row's reward was never earned.
    const bool ranked = event->State != KReCore::KReState::Qualification;
    std::vector<KDailyPrizeData::DPRewardItem> rewards;
    if (ranked) rewards = event->GetRewards(PlayerRow(*event));
    // Cleared after the rewards were read into the local vector, which the grants below and the
    // caller work from.
    event->Rewards.clear();
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvJewelCarnivalFinished(event->LastPlayerPosition, event->RankUp);
    for (const auto& item : rewards) KPlayer::ClaimDpReward(item, "RuneRace");
    event->AsyncReMarkCollected();
    KSaveLoad::SaveData("ReRewardGet", std::nullopt);
    event->Save();
    return rewards;
}

void KPopupReDone::Hide() {
    if (claimed_) return;
    // Set before the popup is closed, so a Hide reached again through that call returns without a
    // second claim.
    claimed_ = true;
    // Keep the event alive across the manager's calls.
    const std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    auto* popups = KSingletonePopupController::Instance();
    if (popups) popups->ClosePopupByType(PopupType::PopupReDone);
    const std::vector<KDailyPrizeData::DPRewardItem> rewards = ClaimResult();
    // The std::any holds a vector of DPRewardItem, and a reader must cast to exactly that type.
    // With nothing granted, no prize popup opens.
    if (popups && !rewards.empty()) popups->ShowPopupNow(PopupType::PopupRePrizeReward, {std::any(rewards)});
}

void KPopupReDone::RegisterTemplate() {
    KReDoneFlagTemplate::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupReDone>(root);
        PlainPopupPanel look;
        look.size = {470, 640};
        look.colour = engine::Color::FromRGBA8(60, 40, 110);
        // The order matters: parts.lines is read by index below, 0 for the title, 1 for the league
        // and 2 for the description.
        look.lines = {{"Title", 36, -50, 0}, {"LeagueTitle", 30, -340, 0}, {"Description", 22, -420, 90}};
        look.buttons = {{"ButtonClaim", KLocalization::Get("collect"), 0, 220, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->title = parts.lines[0];
        popup->leagueTitle = parts.lines[1];
        popup->description = parts.lines[2];
        // Zero alpha makes this box an invisible holder; MakeEmblem puts the skin's emblem inside
        // it.
        engine::GameObject* emblems =
            RePopupKit::Box(*parts.panel, "EmblemRoot", {160, 200}, {0, 110}, engine::Color{0, 0, 0, 0});
        popup->emblemRoot = emblems->handle();
        engine::GameObject* arrow =
            RePopupKit::Box(*parts.panel, "PromotionIndicator", {50, 50}, {150, 110}, engine::Color::White());
        arrow->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Load("Resources/Ranking/Sprites/Arrow"));
        popup->promotionIndicator = arrow->GetComponent<engine::Image>()->handle<engine::Image>();
        popup->upPicture = engine::Sprite::Load("Resources/Ranking/Sprites/Arrow");
        // One upward picture serves both moves, since KPopupReDoneArrow turns it by 180 degrees
        // for a relegation. A picture already pointing down would end up pointing up.
        popup->downPicture = popup->upPicture;
        arrow->AddComponent<KPopupReDoneArrow>()->image = popup->promotionIndicator;
        if (engine::Button* claim = parts.buttons[0].get())
            claim->onClick.AddListener([self = popup->handle<PopupBase>()] {
                if (auto* p = self.get()) p->Close();
            });
        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}
