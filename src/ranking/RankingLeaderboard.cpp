/*
 * Fills a scrolling list with the ranking event's entries and keeps the player's own place in
 * view. InitLeaderboard clears the list and brings up the loading popup; CenterOnPlayer fills the
 * rows and scrolls to the player; Settle then hands scrolling back and closes the popup. Rows are
 * pooled under rowRoot, where an inactive child is a free one. While scrolling, OnScroll shows a
 * pinned copy of the player's row at the top or bottom edge when the real one reaches or passes
 * it.
 */
#include "ranking/RankingLeaderboard.h"

#include <algorithm>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Reward.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"
#include "ranking/RuneRace.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// The centre of a row, measured down from the content's top. With rows 100 high, row 0 is at -50
// and row 2 at -250.
float RowY(int32_t index) {
    return -(static_cast<float>(index) * RankingLeaderboard::RowHeight + RankingLeaderboard::RowHeight / 2);
}

// The row index doubles as the 0-based place whose rewards are asked for. Item types are
// translated to the reward types that the row's view takes.
std::vector<Reward> PreviewRewards(const KReCore& event, int32_t index) {
    std::vector<Reward> rewards;
    for (const auto& item : event.GetRewards(index)) {
        Reward reward;
        reward.type = RuneRace::GetRewardTypeFrom(item.type);
        reward.amount = item.amount;
        rewards.push_back(reward);
    }
    return rewards;
}

// A place that pays nothing hides its reward view, as a reused row could still show the rewards of
// its former place.
void ShowRewards(RankingLeaderboardPlayer& row, const std::vector<Reward>& rewards) {
    if (!rewards.empty()) {
        row.SetRewardOpeningAnimation(rewards);
    } else if (auto* view = row.rewardView.get()) {
        view->gameObject().SetActive(false);
    }
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

// How far the content moves up to bring a row to the middle of the viewport, limited so that no
// empty space shows at either end. With 10 rows of 100 and a viewport of 400, at most 600 is
// hidden: row 5 gives 550 - 200 = 350, row 0 gives -150 and is raised to 0, row 9 gives 750 and is
// cut to 600.
float RankingLeaderboard::CenteredOffset(int32_t index, int32_t rowCount, float viewportHeight) {
    // The floor of 0 covers lists shorter than the viewport, and keeps the clamp's upper bound
    // from falling below its lower one.
    const float hidden = std::max(0.f, static_cast<float>(rowCount) * RowHeight - viewportHeight);
    return std::clamp(-RowY(index) - viewportHeight / 2, 0.f, hidden);
}

std::vector<RankingLeaderboardPlayer*> RankingLeaderboard::PooledRows() const {
    std::vector<RankingLeaderboardPlayer*> rows;
    if (engine::GameObject* root = rowRoot.get())
        for (const auto& child : root->children())
            if (auto* row = child->GetComponent<RankingLeaderboardPlayer>()) rows.push_back(row);
    return rows;
}

// Reuses the first inactive row and makes a new one only when all are taken. A new row is created
// under rowRoot, so it joins the pool for later fills. Null means the template gave no row.
RankingLeaderboardPlayer* RankingLeaderboard::TakeRow() {
    for (RankingLeaderboardPlayer* row : PooledRows()) {
        if (row->gameObject().activeSelf()) continue;
        row->gameObject().SetActive(true);
        return row;
    }
    engine::GameObject* made = engine::Templates::Instantiate(rowTemplate, rowRoot.get());
    return made ? made->GetComponent<RankingLeaderboardPlayer>() : nullptr;
}

float RankingLeaderboard::ViewportHeight() const {
    const engine::ScrollRect* view = scroll.get();
    const engine::RectTransform* viewport = view ? view->viewport() : nullptr;
    return viewport ? viewport->rect().height : 0;
}

void RankingLeaderboard::InitLeaderboard() {
    for (RankingLeaderboardPlayer* row : PooledRows()) row->gameObject().SetActive(false);
    SetActive(topMask, false);
    SetActive(bottomMask, false);
    // Stopping the earlier routine keeps repeated calls from leaving several waiting to open the
    // popup.
    StopCoroutine(loading_);
    loading_ = StartCoroutine(OpenLoading());
}

engine::Routine RankingLeaderboard::OpenLoading() {
    // The one-frame wait lets a result that is already at hand cancel the popup through
    // CloseLoading before it opens.
    co_await engine::NextFrame();
    auto* popups = KSingletonePopupController::Instance();
    if (popups && !popups->IsPopupOpened(PopupType::PopupLoading)) popups->ShowPopupOver(PopupType::PopupLoading);
}

void RankingLeaderboard::CenterOnPlayer() {
    // The local shared pointer keeps the event alive for the whole fill, even if KPlayer switches
    // to another.
    const std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    engine::ScrollRect* view = scroll.get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    if (!event || !content) return;
    // A second answer refills the same rows rather than adding to them.
    for (RankingLeaderboardPlayer* row : PooledRows()) row->gameObject().SetActive(false);
    // The old handle points at a pooled row that may now go to someone else.
    currentPlayer = {};
    const std::vector<KReLeaderboardEntry> entries = event->GetLeaderboard();
    int32_t playerIndex = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        RankingLeaderboardPlayer* row = TakeRow();
        if (!row) continue;
        const auto index = static_cast<int32_t>(i);
        row->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, RowY(index)});
        row->Initialize(entries[i].Name, entries[i].Score);
        row->SetPlacementReward(index, true);
        ShowRewards(*row, PreviewRewards(*event, index));
        if (entries[i].IsMe) {
            playerIndex = index;
            currentPlayer = row->handle<RankingLeaderboardPlayer>();
        }
    }
    if (playerIndex >= 0) {
        const int32_t score = entries[static_cast<size_t>(playerIndex)].Score;
        const std::vector<Reward> rewards = PreviewRewards(*event, playerIndex);
        // The real row and its two pinned copies get the same score, place and rewards, so
        // swapping one for another while scrolling shows no difference.
        for (const auto& copy : {currentPlayer, topPlayer, bottomPlayer}) {
            RankingLeaderboardPlayer* row = copy.get();
            if (!row) continue;
            row->InitializePlayer(score);
            row->SetPlacementReward(playerIndex, true);
            ShowRewards(*row, rewards);
        }
    }
    const auto count = static_cast<int32_t>(entries.size());
    content->SetSizeDelta({0, static_cast<float>(count) * RowHeight});
    // Each fill adds the listener again, so the previous one has to go first. The handle in the
    // new one guards against a call after the list is destroyed.
    view->onValueChanged.RemoveAllListeners();
    view->onValueChanged.AddListener([self = handle<RankingLeaderboard>()](engine::Vector2) {
        if (auto* list = self.get()) list->OnScroll();
    });
    // Leftover speed or a drag would carry the content away from the position set below, so
    // scrolling stays off until Settle turns it on again.
    view->StopMovement();
    view->inertia = false;
    view->SetEnabled(false);
    // Without the player among the entries the list starts at the top.
    const float offset = playerIndex >= 0 ? CenteredOffset(playerIndex, count, ViewportHeight()) : 0;
    content->SetAnchoredPosition({content->anchoredPosition().x, offset});
    // An earlier Settle still waiting would enable scrolling and close the loading popup too soon
    // for this fill.
    StopCoroutine(settle_);
    settle_ = StartCoroutine(Settle());
}

// Waits two frames after the fill before giving scrolling back. OnScroll is called by hand because
// the pinned copies must be right even if the user never scrolls.
engine::Routine RankingLeaderboard::Settle() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (engine::ScrollRect* view = scroll.get()) {
        view->SetEnabled(true);
        view->inertia = true;
    }
    OnScroll();
    CloseLoading();
}

void RankingLeaderboard::CloseLoading() {
    // Cancelling the routine comes first; otherwise a popup not yet open would still appear after
    // the list is ready.
    StopCoroutine(loading_);
    auto* popups = KSingletonePopupController::Instance();
    if (popups && popups->IsPopupOpened(PopupType::PopupLoading)) popups->ClosePopupByType(PopupType::PopupLoading);
}

void RankingLeaderboard::OnScroll() {
    RankingLeaderboardPlayer* player = currentPlayer.get();
    engine::ScrollRect* view = scroll.get();
    engine::RectTransform* content = view ? view->content() : nullptr;
    // Without a player row, or while moving is set, the masks stay as they are.
    if (moving || !player || !content) return;
    // Both measured from the viewport's top, downwards negative.
    const float rowCentre = player->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y +
                            content->anchoredPosition().y;
    const float half = RowHeight / 2;
    // The copy appears as soon as the real row touches an edge. With rows of 100 and a viewport of
    // 400, row 5 lies at -550: an offset of 350 puts it at -200 and shows neither copy, 500 puts
    // it at -50 and shows the top one, 200 puts it at -350 and shows the bottom one.
    SetActive(topMask, rowCentre >= -half);
    SetActive(bottomMask, rowCentre <= -(ViewportHeight() - half));
}

void RankingLeaderboard::OnDestroy() {
    if (engine::ScrollRect* view = scroll.get()) view->onValueChanged.RemoveAllListeners();
}

namespace {

// A copy of the player's row pinned to one edge of the list, with the backdrop that hides the
// rows passing beneath it.
void PinnedCopy(engine::GameObject& list, const char* name, bool top, engine::Handle<engine::GameObject>& mask,
                engine::Handle<RankingLeaderboardPlayer>& copy) {
    const float width = list.GetComponent<engine::RectTransform>()->sizeDelta().x;
    engine::GameObject* holder = engine::CreatePlaced(&list, name, {0.5f, top ? 1.f : 0.f}, {width, RankingLeaderboard::RowHeight},
                                                      {0, 0});
    holder->AddComponent<engine::Image>()->SetColor(engine::Color{0.12f, 0.08f, 0.22f, 0.95f});
    if (engine::GameObject* row = engine::Templates::Instantiate(RankingLeaderboardPlayer::TemplateName, holder)) {
        auto* rt = row->GetComponent<engine::RectTransform>();
        // Anchored to the left and right edges at mid-height, the row follows the holder's width.
        rt->SetAnchors({0, 0.5f}, {1, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        copy = row->GetComponent<RankingLeaderboardPlayer>()->handle<RankingLeaderboardPlayer>();
    }
    // Hidden until OnScroll finds the real row at or beyond this edge.
    holder->SetActive(false);
    mask = holder->handle();
}

void BuildInto(engine::GameObject& root, engine::Vector2 size) {
    // Build can run before RegisterTemplate, and the pinned copies made below need the row
    // template.
    if (!engine::Templates::Has(RankingLeaderboardPlayer::TemplateName)) RankingLeaderboardPlayer::RegisterTemplate();
    auto* rootRt = root.GetOrAddComponent<engine::RectTransform>();
    // The size must be set before PinnedCopy, which reads its width from the root.
    rootRt->SetSizeDelta(size);
    auto* list = root.AddComponent<RankingLeaderboard>();
    engine::GameObject* view = engine::DefaultControls::CreateImage(&root, "ScrollView", size, {0, 0, 0, 0.25f});
    view->GetComponent<engine::RectTransform>()->Stretch();
    engine::ScrollRect* scrollRect = RePopupKit::VerticalScroll(*view);
    list->scroll = scrollRect->handle<engine::ScrollRect>();
    list->rowRoot = scrollRect->content()->gameObject().handle();
    PinnedCopy(root, "TopMask", true, list->topMask, list->topPlayer);
    PinnedCopy(root, "BottomMask", false, list->bottomMask, list->bottomPlayer);
    // The pool is filled in advance with inactive rows, which TakeRow then hands out; a longer
    // board makes more as needed.
    for (int32_t i = 0; i < list->numberOfRows; ++i)
        if (engine::GameObject* row = engine::Templates::Instantiate(list->rowTemplate, list->rowRoot.get())) row->SetActive(false);
}

constexpr engine::Vector2 kDefaultSize{470, 640};

}  // namespace

RankingLeaderboard* RankingLeaderboard::Build(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* root = engine::CreatePlaced(&parent, "RankingLeaderboard", {0.5f, 0.5f}, size, position);
    BuildInto(*root, size);
    return root->GetComponent<RankingLeaderboard>();
}

void RankingLeaderboard::RegisterTemplate() {
    RankingLeaderboardPlayer::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) { BuildInto(root, kDefaultSize); });
}
