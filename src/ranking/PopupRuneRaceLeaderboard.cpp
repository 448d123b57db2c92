/*
 * Shows the ranking leaderboard for the rune race and the jewel carnival, together with the
 * player's reward chest, previews of the rows' rewards and a play button. OnShow stores the
 * current event in `coc` and runs the base popup's OnShow, then SetupStuff waits for `finished`
 * before it wires the buttons and creates the chest. The event's state decides whether the chest
 * previews, claims or just stands open. The chest and the rows have separate preview bubbles, and
 * opening one dismisses the other.
 */
#include "ranking/PopupRuneRaceLeaderboard.h"

#include <algorithm>
#include <any>

#include "analytics/KAnalyticsController.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "ranking/KPopupReDone.h"
#include "ranking/KReCore.h"
#include "ranking/RankingLeaderboard.h"
#include "ranking/RePopupKit.h"
#include "ranking/RuneRacePopupArt.h"

namespace {

// Rows 0 to 49 can get a preview. The same number serves as the preview slot of a player who is
// not on the board.
constexpr int32_t kPreviewedRows = 50;

// A missing event counts as not being a jewel carnival, so the popup falls back to the rune race
// look.
bool IsJewelCarnival(const KReCore* event) { return event && event->Type == KReType::JewelCarnival; }

}  // namespace

// The first three indices have a template of their own: 0, 1 and 2 map to themselves, 3 to 10
// share template 3, and 11 onwards take 4. A player off the board has index -1, fails both tests
// and gets 3. CreateReward uses the result as an array index, so `rewardTemplates` needs five
// entries.
int32_t PopupRuneRaceLeaderboard::RewardTemplateIndex(int32_t playerIndex) {
    if (playerIndex >= 0 && playerIndex <= 2) return playerIndex;
    if (playerIndex >= 11) return 4;
    return 3;
}

// A zero-based position in `list`, not a displayed rank. An empty list or one without the player
// gives -1, which the reward code accepts as an index.
int32_t PopupRuneRaceLeaderboard::PlayerIndex() const {
    const auto me = std::find_if(list.begin(), list.end(), [](const KReLeaderboardEntry& row) { return row.IsMe; });
    return me == list.end() ? -1 : static_cast<int32_t>(me - list.begin());
}

void PopupRuneRaceLeaderboard::OnShow(const Parameters& params) {
    // The popup shares ownership of the event, so the later steps and the tap handlers keep
    // working on this one even if the player's current event is replaced.
    coc = KPlayer::RankingEvent;
    if (engine::Image* back = background.get()) {
        const engine::SpritePtr& picture = IsJewelCarnival(coc.get()) ? jewelBack : runeBack;
        if (picture) back->SetSprite(picture);
    }
    KPopupReLeaderboard::OnShow(params);
    if (!params.empty())
        if (engine::Button* play = playButton.get()) {
            // Starts false, so parameters that do not yield a value at index 0 hide the button.
            // Empty parameters leave its visibility alone.
            bool show = false;
            Extensions::TryGetElementAtIndex(params, 0, show);
            play->gameObject().SetActive(show);
        }
    // Both league buttons sit on the same spot, so the two opposite conditions leave one of them
    // active.
    if (engine::Button* b = leagueButton.get()) b->gameObject().SetActive(!IsJewelCarnival(coc.get()));
    if (engine::Button* b = jewelLeagueButton.get()) b->gameObject().SetActive(IsJewelCarnival(coc.get()));
    // A non-zero id marks the listener as attached, which keeps a second show from adding another.
    if (engine::ScrollRect* view = scroll.get(); view && scrollListener_ == 0)
        scrollListener_ = view->onValueChanged.AddListener([self = handle<PopupRuneRaceLeaderboard>()](engine::Vector2) {
            if (auto* popup = self.get()) popup->OnScroll();
        });
    StartCoroutine(SetupStuff());
    // Runs after the parameter check and can hide the button but not show it: a parameter of true
    // still ends in a hidden button when no level is playable.
    SetupPlayButton();
}

// A missing event is treated like one without a next level: both give -1.
void PopupRuneRaceLeaderboard::SetupPlayButton() {
    engine::Button* play = playButton.get();
    if (!play) return;
    const int32_t level = coc ? coc->GetNextPlayablelevel() : -1;
    if (level == -1) {
        play->gameObject().SetActive(false);
        return;
    }
    // The level is fixed when the popup is shown, so a tap opens the one found then.
    Extensions::SetListenerWithSound(play->onClick, std::function<void()>([level] {
        KMetaData::CurrentLevel(level);
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupNow(PopupType::PopupLevelPlay, {std::any(level)});
    }));
}

engine::Routine PopupRuneRaceLeaderboard::SetupStuff() {
    while (!finished) co_await engine::NextFrame();
    // One pass serves both buttons whatever the event type, since the inactive one cannot be
    // tapped. Listeners are cleared first so that they do not pile up over several shows.
    for (const auto& button : {leagueButton, jewelLeagueButton})
        if (engine::Button* b = button.get()) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([self = handle<PopupRuneRaceLeaderboard>()] {
                if (auto* popup = self.get()) popup->ShowLeaguePopup(true);
            });
        }
    if (engine::Button* info = infoButton.get()) {
        info->onClick.RemoveAllListeners();
        info->onClick.AddListener([self = handle<PopupRuneRaceLeaderboard>()] {
            auto* popup = self.get();
            if (!popup) return;
            // Both bubbles go before the how-to-play opens. The chest is told to close its preview
            // just when its bubble was really showing.
            if (ItemPreviewer* mine = popup->itemPreviewer.get()) {
                if (RuneRaceReward* chest = popup->currentReward.get(); chest && mine->IsPreviewing()) chest->PreviewClose();
                mine->Hide();
            }
            if (ItemPreviewer* other = popup->otherPlayerRewardPreviewer.get()) other->Hide();
            popup->ShowHowToPlayPop();
        });
    }
    CreateReward();
    co_await engine::EndOfFrame();
    OnScroll();
}

// A row's bubble is placed by the row, which moves away as the list scrolls. The chest lies
// outside the list, so its bubble may stay.
void PopupRuneRaceLeaderboard::OnScroll() {
    if (ItemPreviewer* other = otherPlayerRewardPreviewer.get(); other && other->IsPreviewing()) other->ClosePreview();
}

void PopupRuneRaceLeaderboard::CenterOnPlayer() {
    if (RankingLeaderboard* pooled = rankingLeaderboard.get()) pooled->CenterOnPlayer();
}

// The chest reports -1 and a row its own index. Without an event the journey flag is sent as
// false.
void PopupRuneRaceLeaderboard::ReportGiftPreviewed(int32_t index) const {
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->RuneRaceGiftPreviewed(coc && coc->IsUserJourney, index);
}

// Replaces the chest rather than adding one: the old bubble, object and handle go first. If the
// content holder or the event is missing, the popup is left without a chest.
void PopupRuneRaceLeaderboard::CreateReward() {
    if (RuneRaceReward* old = currentReward.get()) {
        // The bubble must not outlive what it shows.
        if (ItemPreviewer* mine = itemPreviewer.get(); mine && mine->IsPreviewingSameObject(old)) mine->ClosePreview();
        engine::GameObject::Destroy(&old->gameObject());
        currentReward = {};
    }
    engine::GameObject* content = rewardContent.get();
    if (!content || !coc) return;
    const int32_t p = PlayerIndex();
    // The chest's look follows the player's position, with -1 for a player who is not listed.
    engine::GameObject* made =
        engine::Templates::Instantiate(rewardTemplates[static_cast<size_t>(RewardTemplateIndex(p))], content);
    RuneRaceReward* chest = made ? made->GetComponent<RuneRaceReward>() : nullptr;
    if (!chest) {
        // An object without a RuneRaceReward could be neither initialised nor tapped, so it is
        // removed instead of being left in the panel.
        if (made) engine::GameObject::Destroy(made);
        return;
    }
    made->SetAsFirstSibling();
    currentReward = chest->handle<RuneRaceReward>();
    // Three cases follow. Before the results a tap previews the reward for the current position,
    // with results and an unclaimed reward it claims, and after claiming the chest is shown open.
    const bool resultsIn = coc->State == KReCore::KReState::RewardReady;
    if (!resultsIn) {
        chest->Init(coc->GetRewards(p), [self = handle<PopupRuneRaceLeaderboard>()] {
            auto* popup = self.get();
            if (!popup) return;
            if (ItemPreviewer* other = popup->otherPlayerRewardPreviewer.get()) other->Hide();
            ItemPreviewer* mine = popup->itemPreviewer.get();
            RuneRaceReward* shown = popup->currentReward.get();
            if (!mine || !shown) return;
            // Asked before Show, which makes the chest the previewed object. Tapping again while
            // its bubble is up is therefore not reported twice.
            if (!mine->IsPreviewingSameObject(shown)) popup->ReportGiftPreviewed(-1);
            mine->Show(shown, nullptr, true);
            popup->KeepInside(*mine);
        }, false);
    } else if (coc->IsRewardReady()) {
        // The claimable chest holds the event's own Rewards, whereas the preview above works them
        // out from the position on the board.
        chest->Init(coc->Rewards, [self = handle<PopupRuneRaceLeaderboard>()] {
            if (auto* popup = self.get()) popup->ClaimReward();
        }, true);
    } else {
        chest->SetOpened();
    }
    if (engine::Animator* a = chest->animator.get()) a->Play("PopIn", -1, 0);
    if (!resultsIn) SetRewardPreviewButtons(p);
}

void PopupRuneRaceLeaderboard::SetRewardPreviewButtons(int32_t playerPos) {
    // A board of 120 rows gives 50 previews, and one of 12 gives 12.
    const size_t count = std::min(rows.size(), static_cast<size_t>(kPreviewedRows));
    for (size_t i = 0; i < count; ++i) {
        KLeaderboardPLayerItemJC* row = rows[i].get();
        // The player's slot in the list stays empty: its copy over the list gets the preview.
        if (row && !row->me) SetPreviewForItem(*row, static_cast<int32_t>(i));
    }
    // The floating row carries the player's true position, which may be beyond the previewed rows
    // or -1.
    if (KLeaderboardPLayerItemJC* mine = floatingRow.get()) SetPreviewForItem(*mine, playerPos);
}

// Creates the slot on first use and returns the same object for that index afterwards. The bubble
// compares addresses to tell whether it already shows a row, so this identity has to hold.
PopupRuneRaceLeaderboard::RowPreview& PopupRuneRaceLeaderboard::PreviewOf(int32_t index) {
    // Index -1 (the player off the board) takes the slot after the board's rows.
    const size_t slot = index < 0 ? static_cast<size_t>(kPreviewedRows) : static_cast<size_t>(index);
    // Growing the vector moves the unique_ptrs but not the previews they own, so pointers given to
    // the bubble stay valid. A player at index 73 makes it 74 long, with the unused slots null.
    if (rowPreviews_.size() <= slot) rowPreviews_.resize(slot + 1);
    if (!rowPreviews_[slot]) rowPreviews_[slot] = std::make_unique<RowPreview>();
    return *rowPreviews_[slot];
}

void PopupRuneRaceLeaderboard::SetPreviewForItem(KLeaderboardPLayerItemJC& row, int32_t index) {
    if (!coc) return;
    RowPreview& preview = PreviewOf(index);
    // Set again on each call, so an existing slot points to the row that now stands at this index.
    preview.row = row.handle<KLeaderboardPLayerItemJC>();
    // The callback keeps the index and a handle to the popup, and finds the preview again through
    // PreviewOf when tapped.
    row.SetPreview(RuneRaceReward::ToRewards(coc->GetRewards(index)),
                   [self = handle<PopupRuneRaceLeaderboard>(), index] {
                       auto* popup = self.get();
                       if (!popup) return;
                       if (ItemPreviewer* mine = popup->itemPreviewer.get(); mine && mine->IsPreviewing()) {
                           if (RuneRaceReward* chest = popup->currentReward.get()) chest->PreviewClose();
                           mine->Hide();
                       }
                       ItemPreviewer* other = popup->otherPlayerRewardPreviewer.get();
                       if (!other) return;
                       RowPreview& shown = popup->PreviewOf(index);
                       // Compared before Show replaces the previewed object, so a repeated tap on
                       // an open row is not counted again.
                       if (!other->IsPreviewingSameObject(&shown)) popup->ReportGiftPreviewed(index);
                       other->Show(&shown, shown.Point(), true);
                       popup->KeepInside(*other);
                   },
                   true);
}

// Anchors the bubble to the reward picture, or to the whole row if it has none. A row that has
// gone gives null.
engine::Transform* PopupRuneRaceLeaderboard::RowPreview::Point() {
    KLeaderboardPLayerItemJC* r = row.get();
    if (!r) return nullptr;
    if (engine::Image* image = r->rewardImage.get()) return &image->gameObject().transform();
    return &r->gameObject().transform();
}

// Read from the row when asked for, so the bubble gets what the row holds at that moment. A row
// that has gone gives an empty list.
std::vector<Reward> PopupRuneRaceLeaderboard::RowPreview::Rewards() {
    KLeaderboardPLayerItemJC* r = row.get();
    return r ? r->Rewards : std::vector<Reward>{};
}

// Adjusts the position the bubble already has, so it runs after Show. Another call without a new
// placement would lift the bubble further.
void PopupRuneRaceLeaderboard::KeepInside(ItemPreviewer& previewer) const {
    auto* bubble = previewer.gameObject().GetComponent<engine::RectTransform>();
    const engine::GameObject* panel = previewer.gameObject().parent();
    const auto* frame = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (!bubble || !frame) return;
    // Above what it shows, and wholly on the panel.
    engine::Vector3 at = previewer.transform().localPosition();
    const float halfWidth = bubble->rect().width / 2;
    const float halfHeight = bubble->rect().height / 2;
    // How far the bubble's centre may stray sideways. On the 500 wide panel a 200 wide bubble has
    // room of 150, so x of -190 becomes -150. The bubble must not be wider than the panel, since
    // clamp needs a non-negative room.
    const float room = frame->rect().width / 2 - halfWidth;
    at.x = std::clamp(at.x, -room, room);
    // Lifts the bubble by half its height plus a gap of 40, capped at the top edge. With a 920
    // high panel and a 160 high bubble, y of 330 would become 450 and is held at 380.
    at.y = std::min(at.y + halfHeight + 40, frame->rect().height / 2 - halfHeight);
    previewer.transform().SetLocalPosition(at);
}

void PopupRuneRaceLeaderboard::ClaimReward() {
    // A second tap before the popup is gone must not pay twice.
    if (!coc || !coc->IsRewardReady()) return;
    // Keeps the event alive until the end of this method, even if claiming makes the popup or the
    // player let go of it.
    const std::shared_ptr<KReCore> keep = coc;
    const std::vector<KDailyPrizeData::DPRewardItem> rewards = KPopupReDone::ClaimResult();
    auto* popups = KSingletonePopupController::Instance();
    // An empty result opens no prize popup, so the player does not see a blank one.
    if (popups && !rewards.empty()) popups->ShowPopupNow(PopupType::PopupRePrizeReward, {std::any(rewards)});
}

void PopupRuneRaceLeaderboard::RegisterTemplate() {
    // The chest and bubble templates are registered ahead of the popup's own, because the popup
    // instantiates them by name. The check avoids registering the bubble again when it is already
    // there.
    RuneRaceReward::RegisterTemplates();
    if (!engine::Templates::Has(ItemPreviewer::TemplateName)) ItemPreviewer::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupRuneRaceLeaderboard>(root);
        const PlainPopupPanel::Parts parts = BuildLook(root, *popup, PopupType::PopupRuneRaceLeaderboard);
        engine::GameObject& panel = *parts.panel;
        panel.GetComponent<engine::RectTransform>()->SetSizeDelta({500, 920});
        auto* back = panel.GetComponent<engine::Image>();
        back->SetColor(engine::Color::White());
        // Both backgrounds are loaded here because the event type is not checked until OnShow. If
        // the wanted picture is missing there, the sprite set here stays.
        popup->runeBack = engine::Sprite::Load(RuneRacePopupArt::RuneBack);
        popup->jewelBack = engine::Sprite::Load(RuneRacePopupArt::JewelBack);
        back->SetSprite(popup->runeBack);
        popup->background = back->handle<engine::Image>();
        if (engine::ScrollRect* view = popup->scroll.get())
            if (auto* rt = view->gameObject().GetComponent<engine::RectTransform>()) {
                rt->SetSizeDelta({470, 600});
                rt->SetAnchoredPosition({0, 20});
            }
        if (engine::Image* flag = popup->leagueFlag.get()) flag->gameObject().transform().SetLocalPosition({-190, 400, 0});
        // Makes a fully transparent box over the league flag, so the flag stays visible while the
        // box takes the tap.
        auto leagueButton = [&](const std::string& name) {
            engine::GameObject* b = RePopupKit::Box(panel, name, {64, 76}, {-190, 400}, engine::Color{0, 0, 0, 0});
            return b->AddComponent<engine::Button>()->handle<engine::Button>();
        };
        popup->leagueButton = leagueButton("LeagueButton");
        popup->jewelLeagueButton = leagueButton("JewelLeagueButton");
        engine::GameObject* info = engine::DefaultControls::CreateButton(&panel, "InfoButton", "i", {52, 52});
        info->transform().SetLocalPosition({-120, 400, 0});
        popup->infoButton = info->GetComponent<engine::Button>()->handle<engine::Button>();

        engine::GameObject* content = RePopupKit::Box(panel, "RewardContent", {130, 130}, {-160, -372}, engine::Color{0, 0, 0, 0});
        // The holder is invisible and must not catch taps itself; the chest placed inside it
        // handles its own.
        content->GetComponent<engine::Image>()->SetRaycastTarget(false);
        popup->rewardContent = content->handle();
        engine::GameObject* play = engine::DefaultControls::CreateButton(&panel, "ButtonPlay", KLocalization::Get("play"), {220, 72});
        play->transform().SetLocalPosition({80, -380, 0});
        popup->playButton = play->GetComponent<engine::Button>()->handle<engine::Button>();

        // Last, so that the bubbles show over the rows and the chest.
        for (auto* target : {&popup->itemPreviewer, &popup->otherPlayerRewardPreviewer}) {
            // The chest and the rows get a bubble of their own. If one cannot be made its handle
            // stays empty, and the tap handlers check for that.
            engine::GameObject* bubble = engine::Templates::Instantiate(ItemPreviewer::TemplateName, &panel);
            if (auto* previewer = bubble ? bubble->GetComponent<ItemPreviewer>() : nullptr)
                *target = previewer->handle<ItemPreviewer>();
        }
    });
}
