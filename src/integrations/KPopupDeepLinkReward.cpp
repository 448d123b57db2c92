/*
 * Shows a list of rewards in a popup and, when told to, grants them. OnShow reads the loosely
 * typed parameters, picks the titles, runs an optional action and then, reward by reward, creates
 * the icon and calls ClaimReward. The grant thus happens on showing: the claim button only starts
 * the closing animations, and the "Hide" animation event removes the popup. RegisterTemplate
 * builds the objects that OnShow later switches on or off, most of them hidden at first.
 */
#include "integrations/KPopupDeepLinkReward.h"

#include <array>
#include <functional>
#include <limits>
#include <stdexcept>

#include "backend/economy/EconomyWrapper.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "events/razoraviver/RazoRaviver.h"
#include "integrations/DeepLinkBeastReward.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/PlayerGift.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shop/RewardItem.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Reaching this stage also puts the creature into the beastiary, beyond storing the stage.
constexpr int32_t kAdultStage = 3;

// A row that keeps its icons at their own size and centred; with forced expansion on, few icons
// would be spread over the full 420 width.
engine::GameObject* MakeRow(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* row = engine::GameObject::Create(name, parent);
    auto* rt = row->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({420, 96});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 14;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return row;
}

// The outcome arrives in a callback, possibly after this popup is gone, so the callback captures
// only the amount and fetches the controller afresh.
void GrantGold(int32_t amount, const std::string& source) {
    KPlayer::AddPlayerGold(amount, source, [amount](bool connected, bool synced) {
        auto* popups = KSingletonePopupController::Instance();
        // Done before the outcome is looked at, so the loading popup goes on success and on
        // failure alike.
        if (popups && popups->IsPopupOpened(PopupType::PopupLoading)) popups->ClosePopupByType(PopupType::PopupLoading);
        // Both flags are needed before the change is saved on the device. Connected but not synced
        // counts as a failure and shows the error popup instead.
        if (connected && synced) {
            KPlayer::SaveOnDeviceAfterGoldChange(amount);
            return;
        }
        if (popups)
            popups->ShowPopupNow(PopupType::PopupInfo,
                                 {KLocalization::Get("purchase_fail_title"), KLocalization::Get("purchase_fail_error2"),
                                  KPopupInfo::InfoType::BAD});
    });
}

// The reward's amount is the evolution stage to reach, not a number of creatures. Without an
// active ticket nothing is changed.
void GrantBeast(int32_t stage) {
    const DeepLinkBeastReward::Ticket ticket = DeepLinkBeastReward::CurrentTicket();
    if (!ticket.active) return;
    if (!::SeasonalTicket::seasonalTicketData) ::SeasonalTicket::SetLocalSeasonalTicketData(false);
    // Tested again because the call above may still leave no data, and the reference below needs
    // it.
    if (!::SeasonalTicket::seasonalTicketData) return;
    auto& data = *::SeasonalTicket::seasonalTicketData;
    // A reward never sets the creature back: with stage 2 stored, a reward of 1 is ignored and one
    // of 3 is taken.
    if (stage < data.beastEvolutionStage) return;
    data.beastEvolutionStage = stage;
    if (stage == kAdultStage) {
        // Loaded on first need, as the beastiary is reached through it below.
        if (!RazoRaviver::beastData) RazoRaviver::beastData = RazoRaviver::GetBeastDataLocal();
        const auto type = static_cast<BeastType>(ticket.beastType);
        const auto subType = static_cast<BeastSubType>(ticket.beastSubType);
        RazoRaviverBeast beast;
        beast.beastType = type;
        beast.beastSubType = subType;
        // The catalogue's definition gives the beast its name and thresholds.
        const RazoRaviver catalogue;
        if (const RazoRaviverBeast* definition = catalogue.FindAvailableBeast(type, subType)) beast.Init(*definition);
        // Set after Init, so the creature is adult whatever stage the catalogue's definition
        // carries.
        beast.evolutionStage = EvolutionStage::Adult;
        RazoRaviver::beastData->beastiary.AddBeast(beast, true);
    }
    ::SeasonalTicket::SaveSeasonalTicketData();
}

}  // namespace

// Turns the cause, which is also the title's localization key, into the source name passed along
// with each grant. The comparison is exact, so changing a cause at its opener changes the source
// too. An unlisted cause such as "facebook" is returned as it is; an empty one has its own name.
std::string KPopupDeepLinkReward::SourceFor(const std::string& cause) {
    if (cause.empty()) return "TresureChest";
    if (cause == "fupdate_thank_you_for_updating") return "afterUpdate";
    if (cause == "Thank you for completing the survey!") return "survey";
    if (cause == "here_is_something_for_the_start_of_your_journey") return "treasureMapInit";
    if (cause == "thank_you_for_helping_your_friends") return "tribesReward";
    return cause;
}

// Multiplies in 64 bits and clamps to 0 and the int32 maximum. 35791394 minutes give 2147483640
// seconds and fit; one minute more would be 2147483700 and is cut to 2147483647.
int32_t KPopupDeepLinkReward::MinutesToSeconds(int32_t minutes) {
    const int64_t seconds = static_cast<int64_t>(minutes) * 60;
    if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (seconds < 0) return 0;
    return static_cast<int32_t>(seconds);
}

// Grants a single reward. The meaning of the amount depends on the kind: a count for boosters and
// potions, minutes for the infinite kinds, a stage for the creature.
void KPopupDeepLinkReward::ClaimReward(const Reward& reward, const std::string& source) {
    // Zero and negative amounts stop here for every kind, so no branch below can take something
    // from the player; the log line is the only trace.
    if (reward.amount <= 0) {
        KDebug::LogWarning("Reward of kind " + std::to_string(static_cast<int32_t>(reward.type)) + " with amount " +
                           std::to_string(reward.amount) + " from " + source + " not granted");
        return;
    }
    // Read once for the booster branches, which pass the player's level along with the grant.
    const int32_t level = KPlayer::GetLevelScoresCount();
    switch (reward.type) {
        case RewardType::superstorm:
            KPlayer::UpdatePlayerBoosters(1, reward.amount, level, source);
            break;
        case RewardType::thunderbolt:
            KPlayer::UpdatePlayerBoosters(2, reward.amount, level, source);
            break;
        case RewardType::shockwave:
            KPlayer::UpdatePlayerBoosters(3, reward.amount, level, source);
            break;
        case RewardType::potion:
            KPlayer::AddPlayerPotions(reward.amount, source);
            break;
        case RewardType::infinity_lives:
            // The amount is in minutes while the player's setter is given seconds: 30 becomes
            // 1800.
            KPlayer::SetInfinityLivesPlay(MinutesToSeconds(reward.amount), source);
            break;
        case RewardType::gold:
            GrantGold(reward.amount, source);
            break;
        case RewardType::MineField:
            KPlayer::UpdatePlayerBoosters(PreLevelBoosterType::MineField, reward.amount, level, source);
            break;
        case RewardType::RainbowRush:
            KPlayer::UpdatePlayerBoosters(PreLevelBoosterType::RainbowRush, reward.amount, level, source);
            break;
        case RewardType::ChakraCharge:
            KPlayer::UpdatePlayerBoosters(PreLevelBoosterType::ChakraCharge, reward.amount, level, source);
            break;
        case RewardType::RazoRaviver:
            GrantBeast(reward.amount);
            break;
        case RewardType::Gem:
            EconomyWrapper::Instance().AddCoinSilent(EconomyWrapper::Gem, reward.amount, source);
            break;
        case RewardType::ShooterGunTime:
        case RewardType::ShooterDefrostTime:
        case RewardType::ShooterDegummyTime:
        case RewardType::ShooterRicochetTime:
            // The four kinds share a call because the reward type's number tells the manager which
            // shooter is meant. Renumbering those enumerators would misdirect the time. The amount
            // goes through unconverted, unlike the infinite boosters below.
            ShooterManager::Instance().GiveUnlimitedTimeForShooterSilently(static_cast<int32_t>(reward.type),
                                                                         reward.amount, source);
            break;
        case RewardType::InfiniteMineField:
            KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType::MineField, MinutesToSeconds(reward.amount), source);
            break;
        case RewardType::InfiniteRainbowRush:
            KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType::RainbowRush, MinutesToSeconds(reward.amount),
                                                source);
            break;
        case RewardType::InfiniteChakraCharge:
            KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType::ChakraCharge, MinutesToSeconds(reward.amount),
                                                source);
            break;
        default:
            // Shown only: the openers of these kinds grant them themselves.
            break;
    }
}

void KPopupDeepLinkReward::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
    // The animation names the sound in the event's string parameter, so clips can play different
    // sounds through one registration.
    engine::AnimationEvents::Register(*this, "PlaySoundFile", [this](const engine::AnimationEvent& e) {
        PlaySoundFile(e.stringParameter);
    });
}

// Replays the entry animation only when the popup was disabled in between; otherwise the entry is
// left to OnShow. Clearing the flag gives one replay for each disabling.
void KPopupDeepLinkReward::OnEnable() {
    if (!onDisableHappened) return;
    onDisableHappened = false;
    if (auto* a = animator.get()) a->Play("DeepLinkPopupReward_in", -1, 0);
}

void KPopupDeepLinkReward::OnDisable() { onDisableHappened = true; }

// Parameters by position: 0 the rewards, 1 whether to grant, 2 the cause as a string or a
// PlayerGift, 3 a title key, a number or a bool, 4 an action to run before granting. The first two
// are required, the rest optional.
void KPopupDeepLinkReward::OnShow(const Parameters& param) {
    if (auto* button = claimButton.get())
        Extensions::SetListener(button->onClick, std::function<void()>([self = handle<KPopupDeepLinkReward>()] {
                                    if (auto* popup = self.get()) popup->Claim();
                                }));
    bool grant = false;
    // Both required parameters are checked before anything is granted, so a wrong call throws
    // without leaving half the rewards given.
    if (!Extensions::TryGetElementAtIndex(param, 0, rewardItems))
        throw std::invalid_argument("PopupDeepLinkReward needs its list of rewards first");
    if (!Extensions::TryGetElementAtIndex(param, 1, grant))
        throw std::invalid_argument("PopupDeepLinkReward needs whether to grant as its second parameter");
    if (auto* title = titleLocalization.get()) title->gameObject().SetActive(false);

    std::function<void()> beforeGrant;
    if (param.size() >= 3) {
        PlayerGift gift;
        // The type decides: a string is stored by the test itself, which is why the branch is
        // empty, and only then is a gift tried.
        if (Extensions::TryGetElementAtIndex(param, 2, causeOfOpening)) {
        } else if (Extensions::TryGetElementAtIndex(param, 2, gift)) {
            // Marks the opening as a gift, so the title block further down leaves the gift's own
            // title and subtitle alone.
            causeOfOpening = playerGift;
            if (auto* t = giftTitleLocalization.get()) {
                t->SetText(KLocalization::Get(gift.Title));
                t->gameObject().SetActive(true);
            }
            if (auto* t = giftSubTitleLocalization.get()) {
                t->SetText(KLocalization::Get(gift.Subtitle));
                t->gameObject().SetActive(true);
            }
        }
        int32_t hideTitle = 0;
        bool additional = false;
        // One position carries three meanings, told apart by type: a string replaces the title's
        // key, an int above 0 hides the title, a bool says whether to show the additional content.
        if (Extensions::TryGetElementAtIndex(param, 3, _titleLocalizationKey)) {
        } else if (Extensions::TryGetElementAtIndex(param, 3, hideTitle)) {
            if (hideTitle > 0) ShouldTitleBeHidden = true;
        } else if (Extensions::TryGetElementAtIndex(param, 3, additional)) {
            hasAdditionalContent = additional;
        }
        // Optional: with fewer than five parameters the action stays empty and is skipped later.
        Extensions::TryGetElementAtIndex(param, 4, beforeGrant);
    }

    // An empty cause shows no title, though the rewards are still shown and granted.
    if (!causeOfOpening.empty() && causeOfOpening != playerGift) {
        if (causeOfOpening == "welcome" || causeOfOpening == "facebook") {
            if (auto* welcome = WelcomeBackTitle.get()) welcome->SetActive(true);
        } else if (auto* title = titleLocalization.get(); title && !ShouldTitleBeHidden) {
            title->gameObject().SetActive(true);
            // A separate title key changes only the text. The source of the grants still comes
            // from the cause, so a retitled popup is accounted for as before.
            title->SetText(KLocalization::Get(_titleLocalizationKey.empty() ? causeOfOpening : _titleLocalizationKey));
        }
    }

    // Must stay ahead of the loop, so that it has run before the first reward is granted. It also
    // runs when nothing is to be granted.
    if (beforeGrant) beforeGrant();
    const std::string source = SourceFor(causeOfOpening);
    const int32_t count = static_cast<int32_t>(rewardItems.size());
    // The default is the count itself, which no index exceeds, so a list within the limit stays in
    // the first row.
    int32_t split = count;
    if (count > _maxNumberOfItemsPerRow) {
        if (auto* second = rewardRootSecondRow.get()) second->SetActive(true);
        split = count / 2;
    }
    bool secondRow = false;
    for (int32_t i = 0; i < count; ++i) {
        // The index passes the split from the first row's last icon on: 5 gives 3 + 2, 6 gives 4 + 2.
        if (i > split) secondRow = true;
        InstantiateItemIcon(rewardItems[static_cast<size_t>(i)],
                            secondRow ? rewardRootSecondRow.get() : rewardRootFirstRow.get());
        // Granted after its icon, in list order. Without `grant` the popup only displays what the
        // opener has given or will give.
        if (grant) ClaimReward(rewardItems[static_cast<size_t>(i)], source);
    }

    // The sample goes only after the real icons are made, and goes even when the list is empty.
    if (auto* prototype = rewardObject.get()) prototype->SetActive(false);
    // The count test also guards the index, since an empty list has no first reward. Lives
    // together with gold get the regular colour.
    const bool onlyLives = count == 1 && rewardItems[0].type == RewardType::infinity_lives;
    if (auto* glow = backGlow.get()) glow->SetColor(onlyLives ? onlyLivesColor : regularColor);
    if (auto* a = animator.get()) a->Play("DeepLinkPopupReward_in", -1, 0);
    if (hasAdditionalContent)
        if (auto* extra = additionalContentPortrait.get()) extra->SetActive(true);
}

// Makes the icon only; granting is separate, so every early return here costs the picture and not
// the reward. A creature goes to its own root instead of the row, yet it still takes up an index
// when OnShow splits the rows.
void KPopupDeepLinkReward::InstantiateItemIcon(const Reward& reward, engine::GameObject* row) {
    if (reward.type == RewardType::RazoRaviver) {
        const std::string name = DeepLinkBeastReward::TemplateName(reward.amount);
        engine::GameObject* parent = beastRewardRoot.get();
        // Tested beforehand so that a stage without a name or a registered template ends in a
        // warning and not in an attempt to instantiate it.
        if (name.empty() || !engine::Templates::Has(std::string(BeastTemplatesPath) + "/" + name)) {
            KDebug::LogWarning("No creature template for the reward stage " + std::to_string(reward.amount) +
                               (name.empty() ? std::string() : " (" + name + ")"));
            return;
        }
        engine::Templates::Instantiate(std::string(BeastTemplatesPath) + "/" + name, parent);
        return;
    }
    if (!row) return;
    engine::GameObject* icon = engine::Templates::Instantiate(ItemTemplateName, row);
    if (!icon) return;
    icon->SetActive(true);
    // The RewardItem sits below the icon's root, which itself carries only the frame and the
    // animator, hence the search in the children.
    if (auto* item = icon->GetComponentInChildren<RewardItem>(true)) {
        item->Init(reward.type, true, false, nullptr);
        item->SetCount(reward.GetAmountString());
    }
    if (auto* a = icon->GetComponent<engine::Animator>()) a->Play("DeepLinkRewardItem_in", -1, 0);
}

// Grants nothing, as OnShow has already done so; it only starts the way out.
void KPopupDeepLinkReward::Claim() {
    // Disabled first, so a second tap cannot start the exit animation and Closing again.
    if (auto* button = claimButton.get()) button->SetInteractable(false);
    if (auto* a = animator.get()) a->Play("DeepLinkPopupReward_out", -1, 0);
    // Runs alongside the panel's exit animation. The popup is removed by the "Hide" event, not by
    // the end of this coroutine.
    StartCoroutine(Closing());
}

// Sends the icons out one after another: first the reward root's direct children, then the
// contents of each row.
engine::Routine KPopupDeepLinkReward::Closing() {
    // Tells whether an animation was started, so the row loop below waits only for children that
    // really move.
    auto playOut = [](engine::GameObject* child) {
        if (!child) return false;
        auto* a = child->GetComponent<engine::Animator>();
        if (!a) return false;
        a->Play("DeepLinkRewardItem_out", -1, 0);
        return true;
    };
    if (engine::GameObject* root = rewardRoot.get())
        for (const auto& child : root->children()) {
            playOut(child.get());
            // Waits even for a child without an animator. In the template built below the direct
            // children are the two rows, which have none, so 0.2 seconds pass before the first
            // icon leaves.
            co_await engine::WaitForSeconds(0.1f);
        }
    for (engine::Handle<engine::GameObject> row : {rewardRootFirstRow, rewardRootSecondRow}) {
        engine::GameObject* r = row.get();
        if (!r) continue;
        // The wait staggers the icons: a row with 4 animated children takes 0.06 seconds to set
        // them all going.
        for (const auto& child : r->children())
            if (playOut(child.get())) co_await engine::WaitForSeconds(0.015f);
    }
}

void KPopupDeepLinkReward::Hide() {
    // Names no popup, so it relies on this one being the controller's current popup when the
    // animation event arrives.
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

void KPopupDeepLinkReward::PlaySoundFile(const std::string& name) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(name, 1, 1);
}

void KPopupDeepLinkReward::RegisterTemplate() {
    // The item template instantiates RewardItem's template inside itself, so that one has to be
    // registered too; the test avoids registering it twice.
    if (!engine::Templates::Has(RewardItem::TemplateName)) RewardItem::RegisterTemplate();
    engine::Templates::Register(ItemTemplateName, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({84, 96});
        engine::Templates::Instantiate(RewardItem::TemplateName, &root);
        PopupText::DefaultAnimator(root, "DeepLinkRewardItem");
    });
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupDeepLinkReward>(root);
        PlainPopupPanel look;
        look.size = {480, 560};
        look.colour = engine::Color::FromRGBA8(44, 62, 120);
        // The order counts, as the lines are read back by index below. Title and GiftTitle share
        // the height -60 because a single opening shows one or the other.
        look.lines = {{"Title", 34, -60, 60}, {"GiftTitle", 32, -60, 50}, {"GiftSubtitle", 22, -108, 40}};
        look.buttons = {{"ClaimButton", KLocalization::Get("claim"), 0, 200, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->titleLocalization = parts.lines[0];
        popup->giftTitleLocalization = parts.lines[1];
        popup->giftSubTitleLocalization = parts.lines[2];
        // All hidden at first; OnShow turns on those that fit the cause.
        for (const auto& line : parts.lines) line->gameObject().SetActive(false);
        popup->claimButton = parts.buttons[0];

        engine::GameObject* welcome = engine::DefaultControls::CreateText(
            parts.panel, "WelcomeBackTitle", KLocalization::Get("welcome_back"), 36, engine::Color::White());
        auto* welcomeRt = welcome->GetComponent<engine::RectTransform>();
        // Anchored to both upper corners, so the zero width in the size below means as wide as the
        // panel.
        welcomeRt->SetAnchors({0, 1}, {1, 1});
        welcomeRt->SetSizeDelta({0, 60});
        welcomeRt->SetAnchoredPosition({0, -60});
        welcome->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        welcome->SetActive(false);
        popup->WelcomeBackTitle = welcome->handle();

        engine::GameObject* glow =
            engine::DefaultControls::CreateImage(parts.panel, "BackGlow", {400, 260}, popup->regularColor);
        glow->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 10});
        popup->backGlow = glow->GetComponent<engine::Image>()->handle<engine::Image>();

        engine::GameObject* rewards = engine::GameObject::Create("RewardRoot", parts.panel);
        auto* rewardsRt = rewards->AddComponent<engine::RectTransform>();
        rewardsRt->SetSizeDelta({420, 210});
        rewardsRt->SetAnchoredPosition({0, 10});
        auto* column = rewards->AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = 10;
        column->childAlignment = engine::TextAnchor::MiddleCenter;
        column->childForceExpandWidth = false;
        column->childForceExpandHeight = false;
        popup->rewardRoot = rewards->handle();
        // Has to be the reward root's first child, since the sample icon is placed through
        // GetChild(0).
        popup->rewardRootFirstRow = MakeRow(rewards, "FirstRow")->handle();
        engine::GameObject* second = MakeRow(rewards, "SecondRow");
        // Switched on by OnShow only when the list exceeds one row; an empty active row would push
        // the first one off centre.
        second->SetActive(false);
        popup->rewardRootSecondRow = second->handle();
        // The designer's sample icon; the real ones are made from the same template.
        engine::GameObject* sample = engine::Templates::Instantiate(ItemTemplateName, rewards->GetChild(0));
        // Kept by handle so that OnShow can hide it; if it could not be made, the handle stays
        // empty and that step is skipped.
        if (sample) popup->rewardObject = sample->handle();

        engine::GameObject* beasts = engine::GameObject::Create("BeastRewardRoot", parts.panel);
        beasts->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
        // Outside the reward root, so the rows' layout does not move the creature and Closing does
        // not animate it.
        popup->beastRewardRoot = beasts->handle();

        engine::GameObject* extra = engine::GameObject::Create("AdditionalContentPortrait", parts.panel);
        extra->AddComponent<engine::RectTransform>()->SetSizeDelta({420, 60});
        // Shown only when the fourth parameter is the bool true.
        extra->SetActive(false);
        popup->additionalContentPortrait = extra->handle();

        popup->animator = PopupText::DefaultAnimator(root, "DeepLinkPopupReward");
        // Left only through the claim, so the rewards are seen.
        popup->canBeClosed = false;
    });
}
