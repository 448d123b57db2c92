/*
 * Runs one row of the ranking event's board: it shows place, name, score, league movement and
 * reward, and pays out the player's prize. PlayerItemInit fills the row from its entry, position
 * and me fields together with KPlayer::RankingEvent, so those must be set before it is called. The
 * static helpers hold the pure rules for pictures, movement and counting, while LerpPlayerPosition
 * animates the shown place without changing position. Claim closes the board, grants the rewards,
 * saves and opens the follow-up popups. RegisterTemplate builds the row's objects and binds the
 * handles the other methods use.
 */
#include "ranking/KLeaderboardPLayerItemJC.h"

#include <algorithm>

#include "analytics/KAnalyticsController.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "ranking/KPopupReLeaderboard.h"
#include "ranking/KReCore.h"
#include "ranking/KReLeagueViews.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"
#include "social/network/KAFacebook.h"
#include "social/network/KSingletoneFacebook.h"
#include "social/network/ProfileImageGetter.h"

namespace {

bool IsRuneRace(const KReCore& event) { return event.Type == KReType::MedalRace; }

void Show(const engine::Handle<engine::Image>& image, bool on) {
    if (engine::Image* i = image.get()) i->gameObject().SetActive(on);
}

}  // namespace

// Interpolates linearly and cuts the fraction toward zero, so the count lags slightly and reaches
// the target only when the share is 1. From 40 to 10 after 1 of 4 seconds: -30 * 0.25 = -7.5, cut
// to -7, shows 33. A time of 0 or less gives the target at once.
int32_t KLeaderboardPLayerItemJC::CountedPosition(int32_t from, int32_t to, float elapsed, float time) {
    const float share = time > 0 ? std::min(1.f, elapsed / time) : 1.f;
    return from + static_cast<int32_t>(static_cast<float>(to - from) * share);
}

std::string KLeaderboardPLayerItemJC::ScoreText(int32_t score, bool runeRace) {
    return runeRace && score == 1 ? "0" : std::to_string(score);
}

// Gives an index into rewardPictures, or -1 for no picture. Place 2 gives 1 and place 7 gives 3;
// place 11 gives 4 when the flag is set and -1 otherwise.
int32_t KLeaderboardPLayerItemJC::RewardPictureOf(int32_t position, bool consolationOrRuneRace) {
    if (position >= 1 && position <= 3) return position - 1;
    if (position >= 4 && position <= 10) return 3;
    return consolationOrRuneRace ? 4 : -1;
}

// Returns 1 for moving up a league, -1 for moving down and 0 for staying, on a board of 50 places.
// With nextRank 10 and lowerRank 10, place 10 goes up, place 40 stays and place 41 goes down. The
// upward test comes first, so it wins if the two zones overlap.
int32_t KLeaderboardPLayerItemJC::MovementOf(int32_t position, int32_t nextRank, int32_t lowerRank) {
    if (position <= nextRank) return 1;
    if (position > 50 - lowerRank) return -1;
    return 0;
}

void KLeaderboardPLayerItemJC::SetRibbonAndPresent() { SetRibbonAndPresent(position); }

// Takes the place as an argument so that a place other than the stored position can be shown;
// position itself is left as it is.
void KLeaderboardPLayerItemJC::SetRibbonAndPresent(int32_t shownPosition) {
    ShowPlace(shownPosition);
    const auto& event = KPlayer::RankingEvent;
    const bool wide = event && (event->IsConsolationPriceOn() || IsRuneRace(*event));
    const int32_t reward = RewardPictureOf(shownPosition, wide);
    if (engine::Image* image = rewardImage.get()) {
        // An index of -1 must hide the image before the array is touched. A picture that did not
        // load keeps the sprite already there.
        image->gameObject().SetActive(reward >= 0);
        if (reward >= 0 && rewardPictures[static_cast<size_t>(reward)])
            image->SetSprite(rewardPictures[static_cast<size_t>(reward)]);
    }
}

void KLeaderboardPLayerItemJC::ShowPlace(int32_t shownPosition) {
    RePopupKit::SetText(rankNumber, std::to_string(shownPosition));
    const bool star = shownPosition >= 1 && shownPosition <= 3;
    Show(rankStar, star);
    // The star test also guards the index: places 1 to 3 read starPictures[0] to [2], and no other
    // place reaches the array.
    if (engine::Image* image = rankStar.get(); image && star && starPictures[static_cast<size_t>(shownPosition - 1)])
        image->SetSprite(starPictures[static_cast<size_t>(shownPosition - 1)]);
}

// Can run again on the same row: texts, colours and the claim button are set afresh each time,
// while the picture is chosen only on the first run.
void KLeaderboardPLayerItemJC::PlayerItemInit() {
    const auto& event = KPlayer::RankingEvent;
    SetRibbonAndPresent();
    RePopupKit::SetText(nameText, entry.Name);
    Show(glow, position <= 5);
    int32_t movement = 0;
    if (event && event->HasLeagues()) {
        movement = MovementOf(position, event->NextRank, event->LowerRank);
        // The flag shows the league the player would land in. The clamp keeps the lowest and
        // highest leagues in range: League 0 with movement -1 stays 0.
        const int32_t league = std::clamp(event->League + movement, 0, kReLeagueCount - 1);
        if (engine::Image* flag = leagueFlag.get()) {
            flag->gameObject().SetActive(true);
            flag->SetColor(movement == 0 ? leagueColour : ReLeagueColour(league));
        }
    } else {
        Show(leagueFlag, false);
    }
    if (engine::Image* a = arrow.get()) {
        a->gameObject().SetActive(movement != 0);
        a->SetColor(movement > 0 ? arrowGreen : arrowRed);
        // One arrow sprite serves both directions: unrotated for up, turned by 180 degrees for
        // down.
        a->gameObject().transform().SetLocalRotation(movement > 0 ? 0.f : 180.f);
    }
    if (engine::Image* bg = background.get()) bg->SetColor(me ? meColour : otherColour);
    if (engine::Button* claim = tapToClaim.get()) {
        // Only the player's own row offers the claim, once the reward is ready, and not in a medal
        // race.
        const bool offer = me && event && event->IsRewardReady() && !IsRuneRace(*event);
        claim->gameObject().SetActive(offer);
        if (offer) {
            claim->onClick.RemoveAllListeners();
            // Holds a handle instead of this, since the row may be destroyed while the listener
            // still exists; get() then gives null and the tap does nothing.
            claim->onClick.AddListener([self = handle<KLeaderboardPLayerItemJC>()] {
                if (auto* row = self.get()) row->Claim();
            });
        }
    }
    RePopupKit::SetText(scoreText, ScoreText(entry.Score, event && IsRuneRace(*event)));
    // Without the flag each refresh would draw another random avatar and could start the download
    // again.
    if (!pictureSet_) {
        pictureSet_ = true;
        SetPicture();
    }
}

void KLeaderboardPLayerItemJC::SetPicture() {
    engine::Image* image = picture.get();
    if (!image) return;
    auto& cache = ProfileImageGetter::_cachedImages();
    // The cache is asked before the sign-in and network checks, so a picture loaded earlier
    // appears even when offline. An empty id never counts as a hit.
    if (auto cached = cache.find(entry.FBID); !entry.FBID.empty() && cached != cache.end()) {
        image->SetSprite(cached->second);
        return;
    }
    // The avatar stands in until the download finishes, and stays for good when the checks below
    // rule a download out.
    if (engine::SpritePtr avatar = KAFacebook::GetRandomAvatarImage()) image->SetSprite(avatar);
    // Only an id of the network's own form may go into the address. A bot's id is of that form
    // too, but names nobody: asking for its picture would fetch some stranger's.
    const bool signedIn = KSingletoneFacebook::Instance().IsFbLoggedIn();
    if (entry.FBID.empty() || entry.IsBot() || !KAFacebook::IsSafeSocialId(entry.FBID) || !signedIn ||
        !InternetConnectivity::Check())
        return;
    auto* getter = image->gameObject().GetComponent<ProfileImageGetter>();
    // Reuses a getter already on the image, so the object does not collect several of them. The
    // target image is assigned before Init starts the work for the id.
    if (!getter) getter = image->gameObject().AddComponent<ProfileImageGetter>();
    getter->_profileImage = image->handle<engine::Image>();
    getter->Init(entry.FBID);
}

// Replaces the row's rewards, callback and click listener together. With canPreview false the
// button is hidden and cannot be pressed, though the callback is still stored.
void KLeaderboardPLayerItemJC::SetPreview(const std::vector<Reward>& rewards, std::function<void()> callback,
                                          bool canPreview) {
    Rewards = rewards;
    previewCallback_ = std::move(callback);
    if (engine::Button* button = previewButton.get()) {
        button->gameObject().SetActive(canPreview);
        button->SetInteractable(canPreview);
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self = handle<KLeaderboardPLayerItemJC>()] {
            // Reads previewCallback_ at the time of the tap, and an empty function is skipped
            // because calling one would throw.
            if (auto* row = self.get(); row && row->previewCallback_) row->previewCallback_();
        });
    }
}

// The position is relative to the reward image's own parent, not to the row or the screen; without
// an image or its RectTransform it is a default vector.
engine::Vector2 KLeaderboardPLayerItemJC::Point() const {
    if (engine::Image* image = rewardImage.get())
        if (auto* rt = image->gameObject().GetComponent<engine::RectTransform>()) return rt->anchoredPosition();
    return {};
}

engine::RoutineHandle KLeaderboardPLayerItemJC::LerpPlayerPosition(int32_t from, int32_t to, float time) {
    return StartCoroutine(Count(from, to, time));
}

// Updates only the number and the star, through ShowPlace; the reward picture stays as it was
// during the count.
engine::Routine KLeaderboardPLayerItemJC::Count(int32_t from, int32_t to, float time) {
    float elapsed = 0;
    while (elapsed < time) {
        const int32_t shown = CountedPosition(from, to, elapsed, time);
        ShowPlace(shown);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends as soon as elapsed reaches time, usually without having shown the target, so
    // the last place is set here. It also covers a time of 0, where the loop never runs.
    ShowPlace(to);
}

void KLeaderboardPLayerItemJC::Claim() {
    // Copies the shared pointer instead of taking a reference as the other methods do, so the
    // event outlives any change to KPlayer::RankingEvent while popups close and rewards are
    // granted.
    const std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    if (!event || !event->IsRewardReady()) return;
    auto* popups = KSingletonePopupController::Instance();
    // The jewel carnival's board is shown as the rune race's type: close the one this row is in.
    const auto* board = gameObject().GetComponentInParent<KPopupReLeaderboard>();
    // The board is looked up before this call because closing may destroy the row; from here on
    // the method uses only locals and statics, no member of the row.
    if (popups) popups->ClosePopupByType(board ? board->popupType() : KSingletonePopupController::PopupType::PopupReLeaderboard);
    // The copy is needed after the clear, both for granting the items and for the prize popup.
    // Clearing before the loop means the event no longer lists rewards while they are being paid
    // out.
    const std::vector<KDailyPrizeData::DPRewardItem> claimed = event->Rewards;
    event->Rewards.clear();
    for (const auto& item : claimed) KPlayer::ClaimDpReward(item, "JewelCarnival");
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvJewelCarnivalFinished(event->LastPlayerPosition, event->RankUp);
    event->AsyncReMarkCollected();
    KSaveLoad::SaveData("ReRewardGet", std::nullopt);
    // Saved after the list is emptied and the collection is marked, so the event is written in its
    // claimed state.
    event->Save();
    // Without a popup controller the rewards are still granted and saved; only the popups are left
    // out.
    if (!popups) return;
    popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupRePrizeReward, {std::any(claimed)});
    if (event->Type == KReType::ScavangerHunt)
        popups->ShowPopupNext(KGameSettings::Skin == KSpecialSkinEdition::SkinType::HALLOWEEN
                                  ? KSingletonePopupController::PopupType::PopupSHMainScreen
                                  : KSingletonePopupController::PopupType::PopupMGMainScreen);
}

void KLeaderboardPLayerItemJC::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& rowObject) {
        using engine::Color;
        auto* rt = rowObject.AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        // The anchors span the parent's width, so a width delta of 0 means full width; the height
        // is 6 units less than RowHeight.
        rt->SetSizeDelta({0, RowHeight - 6});
        auto* row = rowObject.AddComponent<KLeaderboardPLayerItemJC>();
        row->root = rowObject.handle();
        engine::GameObject* bg = engine::DefaultControls::CreateImage(&rowObject, "Background", {0, 0}, row->otherColour);
        bg->GetComponent<engine::RectTransform>()->Stretch();
        bg->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(14));
        bg->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
        row->background = bg->GetComponent<engine::Image>()->handle<engine::Image>();
        const auto anchorLeft = [](engine::GameObject* o, float x) {
            auto* r = o->GetComponent<engine::RectTransform>();
            r->SetAnchors({0, 0.5f}, {0, 0.5f});
            r->SetAnchoredPosition({x, 0});
        };
        const auto anchorRight = [](engine::GameObject* o, float x) {
            auto* r = o->GetComponent<engine::RectTransform>();
            r->SetAnchors({1, 0.5f}, {1, 0.5f});
            r->SetAnchoredPosition({x, 0});
        };
        engine::GameObject* star = engine::DefaultControls::CreateImage(&rowObject, "RankStar", {56, 56}, Color::White());
        anchorLeft(star, 38);
        row->rankStar = star->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* number = engine::DefaultControls::CreateText(&rowObject, "RankNumber", "", 26);
        number->GetComponent<engine::RectTransform>()->SetSizeDelta({60, 40});
        anchorLeft(number, 38);
        row->rankNumber = number->GetComponent<engine::Text>()->handle<engine::Text>();
        engine::GameObject* glowObject =
            engine::DefaultControls::CreateImage(&rowObject, "Glow", {70, 70}, Color::FromRGBA8(255, 240, 160, 120));
        glowObject->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        // Shares x 105 with the picture but is 70 wide against 58, which leaves a rim of 6 units
        // on either side; it is created first so as to lie behind.
        anchorLeft(glowObject, 105);
        row->glow = glowObject->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* pic =
            engine::DefaultControls::CreateImage(&rowObject, "Picture", {58, 58}, Color::FromRGBA8(200, 200, 220));
        pic->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(12));
        anchorLeft(pic, 105);
        row->picture = pic->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* name = engine::DefaultControls::CreateText(&rowObject, "Name", "", 22);
        name->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleLeft);
        name->GetComponent<engine::RectTransform>()->SetSizeDelta({170, 40});
        anchorLeft(name, 230);
        row->nameText = name->GetComponent<engine::Text>()->handle<engine::Text>();
        engine::GameObject* flag = engine::DefaultControls::CreateImage(&rowObject, "LeagueFlag", {26, 36}, Color::White());
        flag->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(6));
        anchorRight(flag, -190);
        row->leagueFlag = flag->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* arrowObject =
            engine::DefaultControls::CreateImage(&rowObject, "Arrow", {22, 30}, Color::White());
        arrowObject->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Load("Resources/Ranking/Sprites/Arrow"));
        anchorRight(arrowObject, -165);
        row->arrow = arrowObject->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* score = engine::DefaultControls::CreateText(&rowObject, "Score", "", 24);
        score->GetComponent<engine::RectTransform>()->SetSizeDelta({80, 40});
        anchorRight(score, -105);
        row->scoreText = score->GetComponent<engine::Text>()->handle<engine::Text>();
        engine::GameObject* rewards = engine::GameObject::Create("RewardRoot", &rowObject);
        rewards->AddComponent<engine::RectTransform>()->SetSizeDelta({60, 60});
        anchorRight(rewards, -40);
        row->rewardRoot = rewards->handle();
        engine::GameObject* reward = engine::DefaultControls::CreateImage(rewards, "RewardImage", {52, 52}, Color::White());
        row->rewardImage = reward->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* preview = engine::DefaultControls::CreateButton(rewards, "PreviewButton", "", {60, 60});
        // Fully transparent, so the reward image shows through while the button still takes the
        // tap. It stays inactive until SetPreview allows it.
        preview->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0});
        preview->SetActive(false);
        row->previewButton = preview->GetComponent<engine::Button>()->handle<engine::Button>();
        engine::GameObject* claim =
            engine::DefaultControls::CreateButton(&rowObject, "TapToClaim", KLocalization::Get("tap_to_claim"), {150, 50});
        anchorRight(claim, -110);
        // Hidden until PlayerItemInit finds a reward to claim; the button sits over the score's
        // place at the right edge.
        claim->SetActive(false);
        row->tapToClaim = claim->GetComponent<engine::Button>()->handle<engine::Button>();
        const std::string base = "Resources/Ranking/Sprites/";
        // The star files count downwards: place 1 loads Rank5, place 2 Rank4 and place 3 Rank3.
        for (size_t i = 0; i < 3; ++i) row->starPictures[i] = engine::Sprite::Load(base + "Rank" + std::to_string(5 - i));
        // These count upwards and must match RewardPictureOf: index 3, for places 4 to 10, is
        // ChestClosed4, and index 4 is ChestClosed5.
        for (size_t i = 0; i < 5; ++i)
            row->rewardPictures[i] = engine::Sprite::Load(base + "ChestClosed" + std::to_string(i + 1));
        row->animator = PopupText::DefaultAnimator(rowObject, RePopupKit::AnimatorName);
    });
}
