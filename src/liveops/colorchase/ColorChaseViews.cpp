/*
 * Runs the colour race's screens: the main popup with its vials, benchmark bar and banner, the
 * colour choice, the tutorial and the in-level counter. The main popup's OnShow unpacks its
 * parameters, sets up the child views, and then either shows the current totals at once or starts
 * Fill, which moves vial and bar from an old total to a new one. Opponents' names, totals and
 * slots come from a generator seeded with the player id, so they stay put between openings. Child
 * views are reached through handles that are checked before use. The counter is separate and is
 * driven only by bus messages.
 */
#include "liveops/colorchase/ColorChaseViews.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/TimeSpan.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/ActivateColorChaseCounterMessage.h"
#include "foundation/messages/DeactivateColorChaseCounterMessage.h"
#include "foundation/messages/UpdateColorChaseCounterMessage.h"
#include "gameplay/KMetaData.h"
#include "liveops/colorchase/ColorChase.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"

using PopupType = KSingletonePopupController::PopupType;

namespace {

// FNV-1a: the same player id gives the same arrangement on every device and run.
uint64_t StableHash(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    // Reading the bytes as unsigned keeps characters above 127 from being sign-extended, which
    // would make the hash depend on the platform's char type.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The order that sorting one fresh draw per element gives.
std::vector<size_t> DrawnOrder(size_t count, engine::Random& random) {
    // Exactly one draw is taken per element. Draws of 0.7, 0.1 and 0.4 give the order 1, 2, 0. The
    // stable sort leaves equal draws in index order, so a tie has one defined result as well.
    std::vector<std::pair<float, size_t>> keyed;
    for (size_t i = 0; i < count; ++i) keyed.emplace_back(random.Value(), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> order;
    for (const auto& [key, index] : keyed) order.push_back(index);
    return order;
}

}  // namespace

// ---- Pins and bar ----

void ColorChaseRewardPin::Initialize(float required, const std::vector<Reward>& rewards) {
    RequiredNormalizedProgress = required;
    if (RewardPreview* preview = rewardPreview.get()) preview->Initialize(rewards);
    // A disabled animator keeps the gift at rest until OpenGift enables it.
    if (engine::Animator* gift = giftAnimator.get()) gift->SetEnabled(false);
}

void ColorChaseRewardPin::OpenGift() {
    opened_ = true;
    if (engine::Animator* gift = giftAnimator.get()) gift->SetEnabled(true);
    if (engine::GameObject* look = openLook.get()) look->SetActive(true);
}

void ColorChaseProgressBar::Awake() {
    if (engine::RectTransform* full = fullBarReference.get()) _fullWidth = full->rect().width;
}

// Rebuilds the pins for a new list of benchmarks. maxMarbleCount is the amount that stands for the
// full bar, and it has to be the same one that progress is divided by, or the fill would reach a
// pin too early or too late.
void ColorChaseProgressBar::InitializeBenchmarkRewardPins(
    const std::vector<ColorChaseConfig::BenchmarkReward>& benchmarks, int32_t maxMarbleCount) {
    // Awake may have found no reference or a width of zero, so the width is read again before pins
    // are placed by it.
    if (_fullWidth <= 0)
        if (engine::RectTransform* full = fullBarReference.get()) _fullWidth = full->rect().width;
    // Pins from an earlier showing are destroyed first; otherwise each opening would add another
    // set on top.
    for (auto& pin : _rewardPins)
        if (ColorChaseRewardPin* p = pin.get()) engine::GameObject::Destroy(&p->gameObject());
    _rewardPins.clear();
    engine::GameObject* parent = fullBarReference.get() ? &fullBarReference->gameObject() : &gameObject();
    for (const auto& benchmark : benchmarks) {
        engine::GameObject* object = engine::Templates::Has(benchmarkRewardPinTemplate)
                                         ? engine::Templates::Instantiate(benchmarkRewardPinTemplate, parent)
                                         : engine::GameObject::Create("Pin", parent);
        auto* pin = object->GetOrAddComponent<ColorChaseRewardPin>();
        // With 50 of 200 marbles this is 0.25, which on a bar 400 wide puts the pin at x = 100.
        // The cast avoids integer division, and a maximum of zero sends the pin to the right end.
        const float required =
            maxMarbleCount > 0 ? static_cast<float>(benchmark.RequiredMarbles) / static_cast<float>(maxMarbleCount) : 1.0f;
        pin->Initialize(required, benchmark.Rewards);
        if (auto* rect = object->GetComponent<engine::RectTransform>()) {
            // Both anchors are on the left edge, so x counts from where the fill begins.
            rect->SetAnchorMin({0, 0.5f});
            rect->SetAnchorMax({0, 0.5f});
            rect->SetAnchoredPosition({required * _fullWidth, 0});
        }
        _rewardPins.push_back(pin->handle<ColorChaseRewardPin>());
    }
}

// Opens each pin whose threshold lies above the old progress and at or below the new one. Going
// from 0.2 to 0.5 opens pins at 0.25 and 0.5; the next call starts from 0.5 and leaves both alone,
// so a gift opens once while progress rises. Values over 1 are capped, which still opens a pin at
// exactly 1.
void ColorChaseProgressBar::SetProgress(float p) {
    const float old = NormalizedProgress;
    NormalizedProgress = std::min(p, 1.0f);
    for (auto& handle : _rewardPins)
        if (ColorChaseRewardPin* pin = handle.get())
            if (old < pin->RequiredNormalizedProgress && pin->RequiredNormalizedProgress <= NormalizedProgress)
                pin->OpenGift();
    if (engine::RectTransform* fill = fillElement.get()) {
        const engine::Vector2 size = fill->sizeDelta();
        // Only the width follows progress; the height is read back and kept.
        fill->SetSizeDelta({std::clamp(NormalizedProgress, 0.0f, 1.0f) * _fullWidth, size.y});
    }
}

// ---- Vials ----

void ColorChaseVial::Initialize(const std::string& name, float progress, int32_t count) {
    if (engine::Text* text = nameText.get()) text->SetText(name);
    // The count goes first because SetProgress writes the text again from MarbleCount.
    SetMarbleCount(count);
    SetProgress(progress);
}

void ColorChaseVial::SetMarbleCount(int32_t n) {
    MarbleCount = n;
    if (engine::Text* text = collectedCountText.get()) text->SetText(std::to_string(n));
}

void ColorChaseVial::SetProgress(float p) {
    NormalizedProgress = std::min(p, 1.0f);
    if (engine::Text* text = collectedCountText.get()) text->SetText(std::to_string(MarbleCount));
    if (engine::Image* front = frontFill.get()) front->SetFillAmount(NormalizedProgress);
    // The back layer is set off from the front one by BackFillOffset, which leaves a strip of the
    // paler colour visible beside the solid fill.
    if (engine::Image* back = backFill.get()) back->SetFillAmount(NormalizedProgress + BackFillOffset);
}

// Placing 2 shows the plate at index 1 and hides the others. Anything outside 1 to 3 hides them
// all, so the same call also clears an old rank.
void ColorChaseVial::SetNameplatePlacing(int32_t placing) {
    for (size_t i = 0; i < nameplateAnimators.size(); ++i)
        if (engine::GameObject* plate = nameplateAnimators[i].get())
            plate->SetActive(placing >= 1 && placing <= 3 && static_cast<size_t>(placing - 1) == i);
}

void ColorChaseVial::ShakeVial() {
    if (engine::Animator* animator = vialAnimator.get()) animator->SetTrigger("Shake");
}

// Finds the vial by the colour stored in Initialize, so it is meaningful only after that call. The
// result is null when no live vial has the colour, and callers check for it.
ColorChaseVial* ColorChaseVialsUI::PlayerVial() const {
    for (const auto& handle : vials)
        if (ColorChaseVial* vial = handle.get(); vial && vial->color == _colorToCollect) return vial;
    return nullptr;
}

// The three fields are stored before RandomizeVials, which reads all of them.
void ColorChaseVialsUI::Initialize(KBallType colour, std::vector<int32_t> botProgress, int32_t maxMarbleCount) {
    _colorToCollect = colour;
    _botProgress = std::move(botProgress);
    _maxMarbleCount = maxMarbleCount;
    RandomizeVials();
}

void ColorChaseVialsUI::RandomizeVials() {
    // One generator serves slots, names and totals in turn. An extra draw, a changed order or a
    // names list of another length shifts everything drawn afterwards, and players would see
    // different opponents.
    engine::Random random(StableHash(KPlayer::GetPlayerID()));
    // The check for an empty list prevents the unsigned subtraction from wrapping round to a huge
    // count.
    const size_t opponents = vials.size() > 0 ? vials.size() - 1 : 0;
    std::vector<size_t> slots = DrawnOrder(opponents, random);
    // Slot 0 is kept for the player, so the opponents' slots move up by one: 2, 0, 4, 1, 3 becomes
    // 3, 1, 5, 2, 4.
    for (size_t& slot : slots) ++slot;
    std::vector<std::string> names = KGameSettingsTables::fbFakeFriendsNames();
    // The list is filled up to six names below, so the five opponents of a six-vial race have a
    // name even if the settings table is short or empty.
    std::vector<std::string> shuffledNames;
    for (size_t index : DrawnOrder(names.size(), random)) shuffledNames.push_back(names[index]);
    while (shuffledNames.size() < 6) shuffledNames.push_back("Player " + std::to_string(shuffledNames.size() + 1));
    std::vector<int32_t> totals;
    for (size_t index : DrawnOrder(_botProgress.size(), random)) totals.push_back(_botProgress[index]);

    // Index of the player's vial. It stays 0 when no vial has the colour, and the first vial is
    // then the one put into slot 0.
    size_t p = 0;
    for (size_t i = 0; i < vials.size(); ++i)
        if (const ColorChaseVial* vial = vials[i].get(); vial && vial->color == _colorToCollect) p = i;
    slotOfVial_.assign(vials.size(), 0);
    for (size_t i = 0; i < vials.size(); ++i) {
        ColorChaseVial* vial = vials[i].get();
        if (!vial) continue;
        size_t slot = 0;
        if (i != p) {
            // Closes the gap left by the player so opponents count from 0 without a hole: with p =
            // 2, vials 0, 1, 3, 4, 5 become 0, 1, 2, 3, 4.
            const size_t j = i > p ? i - 1 : i;
            slot = j < slots.size() ? slots[j] : j + 1;
            // An opponent without a total in the list counts as having zero marbles, and a maximum
            // of zero gives an empty vial instead of a division by zero.
            const int32_t total = j < totals.size() ? totals[j] : 0;
            const float share = _maxMarbleCount > 0 ? static_cast<float>(total) / static_cast<float>(_maxMarbleCount) : 0;
            vial->Initialize(shuffledNames[j], ColorChase::ProgressCurve(share), total);
        }
        // The player's vial only gets its slot here; its name, count and fill follow in
        // InitializePlayerVial.
        slotOfVial_[i] = static_cast<int32_t>(slot);
        if (slot < vialSlots.size())
            if (engine::RectTransform* target = vialSlots[slot].get())
                if (auto* rect = vial->gameObject().GetComponent<engine::RectTransform>())
                    rect->SetAnchoredPosition(target->anchoredPosition());
    }
}

// Turns the vial-to-slot list round: slots 0, 2, 1 for vials 0, 1, 2 give the order vial 0, vial
// 2, vial 1. Before RandomizeVials has run, the entries are all null.
std::vector<ColorChaseVial*> ColorChaseVialsUI::VialsBySlot() const {
    std::vector<ColorChaseVial*> out(vials.size(), nullptr);
    for (size_t i = 0; i < vials.size() && i < slotOfVial_.size(); ++i)
        if (static_cast<size_t>(slotOfVial_[i]) < out.size()) out[static_cast<size_t>(slotOfVial_[i])] = vials[i].get();
    return out;
}

void ColorChaseVialsUI::InitializePlayerVial(float progress, int32_t count) {
    if (ColorChaseVial* vial = PlayerVial()) vial->Initialize(KPlayer::GetPlayerName(), progress, count);
}

// Equal counts share a place and the next lower count takes the very next number, with no gap: 30,
// 50, 50, 10 gives 2, 1, 1, 3. Results are in the order of the input, not of the ranking.
std::vector<int32_t> ColorChaseVialsUI::Placings(const std::vector<int32_t>& counts) {
    std::vector<size_t> order(counts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return counts[a] > counts[b]; });
    std::vector<int32_t> placings(counts.size(), 0);
    int32_t placing = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k == 0 || counts[order[k]] != counts[order[k - 1]]) ++placing;
        placings[order[k]] = placing;
    }
    return placings;
}

// Ranks by the MarbleCount stored in each vial, so the opponents and the player must be
// initialised first. Missing vials are left out of both lists, which keeps live and placings
// aligned. Because ties share a place, more than three vials can carry a plate.
void ColorChaseVialsUI::SetNamespacePlacings() {
    std::vector<int32_t> counts;
    std::vector<ColorChaseVial*> live;
    for (const auto& handle : vials)
        if (ColorChaseVial* vial = handle.get()) {
            live.push_back(vial);
            counts.push_back(vial->MarbleCount);
        }
    const std::vector<int32_t> placings = Placings(counts);
    for (size_t i = 0; i < live.size(); ++i) live[i]->SetNameplatePlacing(placings[i]);
}

// ---- Banner and trails ----

void ColorChasePopupMarble::SetGlow(bool on) {
    if (engine::GameObject* g = glow.get()) g->SetActive(on);
}

void ColorChaseMarbleBanner::MakePlayerMarbleFirst(KBallType colour) {
    size_t found = marbles.size();
    for (size_t i = 0; i < marbles.size(); ++i)
        if (const ColorChasePopupMarble* marble = marbles[i].get(); marble && marble->ballType == colour) {
            found = i;
            break;
        }
    // With no marble of that colour the banner is left as it is and nothing glows.
    if (found == marbles.size()) return;
    if (found != 0 && slotElements.size() > found && marbles[0].get()) {
        // Each marble sits centred in its slot; the two exchange slots.
        auto place = [this](ColorChasePopupMarble& marble, size_t slot) {
            if (engine::RectTransform* target = slotElements[slot].get())
                if (auto* rect = marble.gameObject().GetComponent<engine::RectTransform>())
                    rect->SetAnchoredPosition(target->anchoredPosition());
        };
        // Both moves come before the swap because they use the old indices. For green at index 2,
        // green moves to slot 0 and the marble from slot 0 moves to slot 2; then the list is
        // brought into line with the screen.
        place(*marbles[found], 0);
        place(*marbles[0], found);
        std::swap(marbles[0], marbles[found]);
    }
    marbles[0]->SetGlow(true);
}

// Returns a reference to a member, and Initialize keeps its address in current_, so that pointer
// is good for as long as this component exists. Red and any type not named share the default.
const engine::Gradient& ColorChaseFillVFX::GradientFor(KBallType colour) const {
    switch (colour) {
        case KBallType::blue: return blueTrailGradient;
        case KBallType::green: return greenTrailGradient;
        case KBallType::yellow: return yellowTrailGradient;
        case KBallType::purple: return purpleTrailGradient;
        case KBallType::orange: return orangeTrailGradient;
        default: return redTrailGradient;
    }
}

void ColorChaseFillVFX::Initialize(KBallType colour) {
    current_ = &GradientFor(colour);
    for (auto& handle : trailEffects)
        if (engine::Image* trail = handle.get()) {
            // The trail takes the gradient's starting colour but remains hidden until Play.
            trail->SetColor(current_->Evaluate(0));
            trail->gameObject().SetActive(false);
        }
}

// Called once per frame of the fill with t from 0 to 1. The clamp keeps the gradient lookup in
// range, and before Initialize the trail simply keeps the colour it has.
void ColorChaseFillVFX::Play(float t) {
    for (auto& handle : trailEffects)
        if (engine::Image* trail = handle.get()) {
            trail->gameObject().SetActive(true);
            if (current_) trail->SetColor(current_->Evaluate(std::clamp(t, 0.0f, 1.0f)));
        }
}

void ColorChaseFillVFX::Stop() {
    for (auto& handle : trailEffects)
        if (engine::Image* trail = handle.get()) trail->gameObject().SetActive(false);
}

// ---- Main popup ----

float PopupColorChaseMain::VialFill(int32_t total) const {
    // The player's total goes through the same curve as the opponents' totals in RandomizeVials,
    // so vial levels can be compared by eye. The bar below uses no curve, because its pins are
    // placed linearly.
    if (_maxMarbleCount <= 0) return 0;
    return ColorChase::ProgressCurve(static_cast<float>(total) / static_cast<float>(_maxMarbleCount));
}

float PopupColorChaseMain::BarProgress(int32_t total) const {
    // Without benchmarks the bar stays empty rather than dividing by zero.
    if (_benchmarkMax <= 0) return 0;
    // The result can exceed 1: 150 marbles against a highest benchmark of 100 gives 1.5, which
    // SetProgress cuts to 1.
    return static_cast<float>(total) / static_cast<float>(_benchmarkMax);
}

// Reads the parameters, prepares the child views, then makes two separate choices: a claim action
// selects the finished-race look, and a from/to pair selects the animated fill over the immediate
// one.
void PopupColorChaseMain::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    int32_t colourCode = 0, placing = 0, from = -1, to = -1;
    std::vector<std::vector<Reward>> placingRewards;
    std::vector<int32_t> botProgress;
    std::function<void()> info, claim;
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamColor, colourCode);
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamTotal, _playerMarblesCount);
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamMaxMarbleCount, _maxMarbleCount);
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamEnd, _endTime);
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamBenchmarks, _benchmarkRewards);
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamPlacing, placing);
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamPlacingRewards, placingRewards);
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamBotProgress, botProgress);
    // A missing value has to end up as -1, since a negative from or to is what selects the
    // immediate display further down.
    if (!Extensions::TryGetElementAtIndex(params, ColorChase::ParamAnimationFrom, from)) from = -1;
    if (!Extensions::TryGetElementAtIndex(params, ColorChase::ParamAnimationTo, to)) to = -1;
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamInfoAction, info);
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamClaimAction, claim);
    Extensions::TryGetElementAtIndex(params, ColorChase::ParamBenchmarkCallback, _giveBenchmarkRewards);
    const auto colour = static_cast<KBallType>(colourCode);

    if (engine::Button* button = infoButton.get()) {
        // The popup may be shown again, and listeners left from the last time would run together
        // with the new one.
        button->onClick.RemoveAllListeners();
        if (info) button->onClick.AddListener(info);
    }
    if (ColorChaseVialsUI* ui = vialsUI.get()) ui->Initialize(colour, botProgress, _maxMarbleCount);
    if (ColorChaseMarbleBanner* banner = marbleBanner.get()) banner->MakePlayerMarbleFirst(colour);
    if (ColorChaseFillVFX* vfx = colorChaseFillVFX.get()) vfx->Initialize(colour);
    // The highest requirement stands for the full bar: with benchmarks at 20, 50 and 100 the
    // maximum is 100 and the first pin sits at 0.2.
    _benchmarkMax = 0;
    for (const auto& benchmark : _benchmarkRewards) _benchmarkMax = std::max(_benchmarkMax, benchmark.RequiredMarbles);
    if (ColorChaseProgressBar* bar = progressBar.get()) {
        // SetProgress opens only pins that lie above the old progress, so without this reset the
        // newly built pins could count as already passed and stay closed.
        bar->NormalizedProgress = 0;
        bar->InitializeBenchmarkRewardPins(_benchmarkRewards, _benchmarkMax);
    }
    StartCoroutine(Countdown());

    // A claim action means the race is over: the benchmark bar is made invisible and untouchable,
    // and no further level can be started from here.
    if (claim) {
        if (engine::CanvasGroup* group = progressBarGroup.get()) {
            group->SetAlpha(0);
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
        if (engine::Button* play = playButton.get()) play->SetInteractable(false);
        if (engine::Text* result = resultText.get()) {
            result->gameObject().SetActive(true);
            // Placings count from 1, and only as many as there are chests earn one. Anybody else
            // gets the thanks text and can close the popup as usual.
            if (placing < 1 || static_cast<size_t>(placing) > placingRewardChests.size()) {
                result->SetText(KLocalization::Get(ThanksLocalizationKey));
            } else {
                result->SetText(KLocalization::Get(PlacingLocalizationKey + std::to_string(placing)));
                if (RewardChestWithPreview* chest = placingRewardChests[static_cast<size_t>(placing - 1)].get())
                    chest->InitializeAsClaimButton(claim);
                // With a reward waiting, the close button and closing in general are both blocked,
                // which leaves the chest as the way on.
                if (engine::Button* close = closeButton.get()) close->SetInteractable(false);
                canBeClosed = false;
            }
        }
    } else {
        if (engine::Text* result = resultText.get()) result->gameObject().SetActive(false);
        // A chest with no entry in the list gets an empty reward list, so nothing from an earlier
        // showing stays in it.
        for (size_t i = 0; i < placingRewardChests.size(); ++i)
            if (RewardChestWithPreview* chest = placingRewardChests[i].get())
                chest->InitializeAsRewardPreview(i < placingRewards.size() ? placingRewards[i] : std::vector<Reward>{});
        if (engine::Button* play = playButton.get()) {
            play->SetInteractable(true);
            play->onClick.RemoveAllListeners();
            // The listener holds a handle instead of this, so a press that arrives after the popup
            // is gone finds null and does nothing.
            play->onClick.AddListener([self = handle<PopupColorChaseMain>()] {
                if (auto* popup = self.get()) popup->PlayLevel();
            });
        }
    }

    ColorChaseVialsUI* ui = vialsUI.get();
    ColorChaseProgressBar* bar = progressBar.get();
    // Nothing to animate: final totals, ranks and bar are set in one go, and the callback receives
    // true. The animated path passes false, and only once its fill has finished.
    if (from < 0 || to < 0) {
        if (ui) {
            ui->InitializePlayerVial(VialFill(_playerMarblesCount), _playerMarblesCount);
            ui->SetNamespacePlacings();
        }
        if (bar) bar->SetProgress(BarProgress(_playerMarblesCount));
        if (_giveBenchmarkRewards) _giveBenchmarkRewards(true);
        return;
    }
    // Starts from the old total, which also opens the pins already reached by then. Ranks wait
    // until the end of Fill, because the new total may change them.
    if (ui) ui->InitializePlayerVial(VialFill(from), from);
    if (bar) bar->SetProgress(BarProgress(from));
    StartCoroutine(Fill(from, to));
}

// Plays the change from one total to the other over several frames. Anything reached through a
// handle is looked up again after each wait, since it may have been destroyed in between.
engine::Routine PopupColorChaseMain::Fill(int32_t from, int32_t to) {
    co_await engine::WaitForSeconds(preAnimationDelay);
    if (engine::Animator* animator = popupRootAnimator.get()) animator->SetTrigger(FillAnimatorID);
    ColorChaseVial* vial = vialsUI.get() ? vialsUI->PlayerVial() : nullptr;
    if (vial) vial->ShakeVial();
    co_await engine::WaitForSeconds(preFillDelay);
    const float fromFill = VialFill(from), toFill = VialFill(to);
    const float fromBar = BarProgress(from), toBar = BarProgress(to);
    float elapsed = 0;
    while (elapsed < fillDuration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // The cap makes the last pass run at exactly t = 1, even when a long frame overshoots the
        // duration, so the count finishes on the value of to.
        const float t = fillDuration > 0 ? std::min(elapsed / fillDuration, 1.0f) : 1.0f;
        // Fast at first, then slowing: at t = 0.5 this is 0.75, so going from 10 to 30 already
        // shows 25 halfway through.
        const float eased = 1 - (1 - t) * (1 - t);
        if ((vial = vialsUI.get() ? vialsUI->PlayerVial() : nullptr)) {
            vial->SetMarbleCount(static_cast<int32_t>(std::lround(from + (to - from) * eased)));
            vial->SetProgress(fromFill + (toFill - fromFill) * eased);
        }
        if (ColorChaseProgressBar* bar = progressBar.get()) bar->SetProgress(fromBar + (toBar - fromBar) * eased);
        // The trail takes plain t, not the eased value, so its colour changes at a steady rate.
        if (ColorChaseFillVFX* vfx = colorChaseFillVFX.get()) vfx->Play(t);
    }
    if (ColorChaseFillVFX* vfx = colorChaseFillVFX.get()) vfx->Stop();
    co_await engine::WaitForSeconds(postAnimationDelay);
    // Ranks are worked out only now, when MarbleCount holds the final total, and the benchmark
    // callback comes last, after the player has seen the pins open.
    if (ColorChaseVialsUI* ui = vialsUI.get()) ui->SetNamespacePlacings();
    if (_giveBenchmarkRewards) _giveBenchmarkRewards(false);
}

engine::Routine PopupColorChaseMain::Countdown() {
    for (;;) {
        // The remaining time is computed afresh from the end time on each pass, so the waits add
        // up to no drift. Checking twice a second keeps the shown seconds close to the real ones.
        const engine::TimeSpan remaining = _endTime - TimeProvider::Current().Now();
        if (remaining.Ticks() <= 0) {
            // A late wake-up can leave a negative remainder, so zero is written explicitly before
            // the routine ends.
            if (engine::Text* text = timerText.get()) text->SetText(TimeConverter::ToTimerString(engine::TimeSpan(0)));
            co_return;
        }
        if (engine::Text* text = timerText.get()) text->SetText(TimeConverter::ToTimerString(remaining));
        co_await engine::WaitForSeconds(0.5f);
    }
}

void PopupColorChaseMain::PlayLevel() {
    auto* popups = KSingletonePopupController::Instance();
    popups = popups ? popups : nullptr;
    if (!popups) return;
    // The code after this call uses only locals and static functions, none of the popup's own
    // members; keep it so, because the popup has been told to close by then.
    popups->ClosePopupByType(PopupType::PopupColorChaseMain);
    // With 12 levels done the next one is 13. Once all are done there is no next level, and the
    // master level is opened instead, with two extra parameters.
    const int32_t done = KPlayer::GetLevelScoresCount();
    if (done < KMetaData::GetNumberOfAllLevels())
        popups->ShowPopupNow(PopupType::PopupLevelPlay, {done + 1});
    else
        popups->ShowPopupNow(PopupType::PopupLevelPlay, {KMetaData::GetMasterLevel(), false, true});
}

// A level popup that is open at the same time is closed along with this one.
void PopupColorChaseMain::Close() {
    PopupBase::Close();
    if (auto* popups = KSingletonePopupController::Instance(); popups && popups->IsPopupOpened(PopupType::PopupLevelPlay))
        popups->ClosePopupByType(PopupType::PopupLevelPlay);
}

// ---- Colour choice and tutorial ----

void PopupColorChasePickColor::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    std::function<void(KBallType)> callback;
    Extensions::TryGetElementAtIndex(params, 0, callback);
    // Each button is paired with its colour explicitly, so this list does not depend on the order
    // used when the popup was built.
    const std::pair<engine::Handle<engine::Button>*, KBallType> buttons[] = {
        {&redButton, KBallType::red},       {&blueButton, KBallType::blue},     {&greenButton, KBallType::green},
        {&yellowButton, KBallType::yellow}, {&purpleButton, KBallType::purple}, {&orangeButton, KBallType::orange}};
    for (const auto& [handle, colour] : buttons)
        if (engine::Button* button = handle->get()) {
            button->onClick.RemoveAllListeners();
            // The callback is copied into each listener because the local one ends with OnShow,
            // long before a button is pressed.
            button->onClick.AddListener([self = this->handle<PopupColorChasePickColor>(), c = colour, callback] {
                if (auto* popup = self.get()) popup->PickColorButtonClick(c, callback);
            });
        }
}

// The choice is reported before the popup closes, and without a callback the press just closes it.
void PopupColorChasePickColor::PickColorButtonClick(KBallType colour, const std::function<void(KBallType)>& callback) {
    if (callback) callback(colour);
    Close();
}

void PopupColorChaseTutorial::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // Cleared first, so that showing the tutorial without an action cannot run the one left from
    // an earlier showing.
    _onHide = nullptr;
    Extensions::TryGetElementAtIndex(params, 0, _onHide);
}

// The action is moved out and the member set to null before it is called, so a second Hide, even
// one made from inside the action, does not run it again. The explicit null is needed because a
// moved-from std::function has no defined content.
void PopupColorChaseTutorial::Hide() {
    auto action = std::move(_onHide);
    _onHide = nullptr;
    if (action) action();
    PopupBase::Hide();
}

// ---- In-level counter ----

engine::SpritePtr ColorChaseCounter::GetBallSpriteByBallType(KBallType type) const {
    // Red doubles as the default, so a type without a sprite of its own still shows a ball.
    switch (type) {
        case KBallType::blue: return blue;
        case KBallType::green: return green;
        case KBallType::yellow: return yellow;
        case KBallType::purple: return purple;
        case KBallType::orange: return orange;
        default: return red;
    }
}

// Three messages drive the counter: one shows the bar with the right ball, one hides it, one
// changes the number. The number is written even while the bar is hidden, so it is already current
// when the bar appears.
void ColorChaseCounter::OnEnable() {
    using namespace CustomEventSystem;
    auto& bus = Notifier::Instance();
    subscriptions_.push_back(bus.Subscribe<ActivateColorChaseCounterMessage>([this](const ActivateColorChaseCounterMessage& m) {
        engine::GameObject* bar = barParent.get();
        if (!bar) return;
        bar->SetActive(true);
        if (engine::Image* image = ballToCollectImage.get()) image->SetSprite(GetBallSpriteByBallType(m.colorToCollect));
    }));
    subscriptions_.push_back(bus.Subscribe<DeactivateColorChaseCounterMessage>([this](const DeactivateColorChaseCounterMessage&) {
        if (engine::GameObject* bar = barParent.get()) bar->SetActive(false);
    }));
    subscriptions_.push_back(bus.Subscribe<UpdateColorChaseCounterMessage>([this](const UpdateColorChaseCounterMessage& m) {
        if (engine::Text* text = counterText.get()) text->SetText(std::to_string(m.newCount));
    }));
}

// The handlers capture this, so the subscriptions must not outlast the enabled state. Clearing the
// list here also keeps a later OnEnable from adding a second set beside the first.
void ColorChaseCounter::OnDisable() {
    subscriptions_.clear();
}
