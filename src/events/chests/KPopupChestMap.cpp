/*
 * Shows one chest reward over the map, credits it on the claim button and closes when the way out
 * has played. OnShow takes the reward from the parameters, builds its item and lets SetGlow pick
 * the colour; for gold that step also sets moneyShot, which decides the path later. OnClaim
 * credits boosters, potions and lives at once and starts the closing animation, while gold goes
 * through the MoneyShot routine, which adds it after the flight to the counter and closes then.
 * The animation's Hide event, bound in Awake, ends both paths.
 */
#include "events/chests/KPopupChestMap.h"

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "events/chests/ChestPopupArt.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/ui/RewardTypeIconResources.h"
#include "shop/KShopController.h"

void KPopupChestMap::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

// The first parameter is the reward and the second a level number. Without a reward no item is
// made and the glow keeps its template colour.
void KPopupChestMap::OnShow(const Parameters& params) {
    if (auto* a = animator.get()) a->Play("PopupChestMap_in", -1, 0);
    ChestPopupArt::PlayOnMapHUD("hideMapHUD");
    if (auto* b = claimButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupChestMap::OnClaim));
        // Taps do nothing until ClaimDelay seconds have passed; EnableClaimAfter turns the button
        // on.
        b->SetInteractable(false);
        StartCoroutine(EnableClaimAfter(ClaimDelay));
    }
    InGameResourceItem item;
    if (Extensions::TryGetElementAtIndex(params, 0, item)) reward = item;
    engine::GameObject* root = rewardRoot.get();
    if (reward && root)
        if (engine::GameObject* object = engine::Templates::Instantiate(rewardItemTemplate, root)) {
            object->transform().SetLocalPosition({0, 0, 0});
            if (auto* go = object->GetComponent<KInGameResourceGO>()) {
                go->SetRewardItemData(*reward);
                rewardItem = go->handle<KInGameResourceGO>();
            }
        }
    // Has to follow the making of the item: for gold SetGlow reads flyingMoney from it, and finds
    // nothing if rewardItem is not set yet.
    if (reward) SetGlow(reward->resourceType);
    int32_t level = 0;
    // Calls SetChest on the level's map button. Levels of zero or below, a map that is not there
    // and a level without a button are passed over.
    if (Extensions::TryGetElementAtIndex(params, 1, level) && level > 0)
        if (KSceneMap* map = KSceneMap::instance.get())
            if (auto it = map->buttonsMap.find(level); it != map->buttonsMap.end())
                if (KMapButton* pin = it->second.get()) pin->SetChest(true);
    if (auto* t = goldCounter.get()) t->SetText(std::to_string(KPlayer::GetPlayerGold(true)));
}

// A type without a case leaves colour empty, so the glow is not touched.
void KPopupChestMap::SetGlow(InGameResources type) {
    std::optional<engine::Color> colour;
    switch (type) {
        case InGameResources::BOOSTER1: colour = superstormGlow; break;
        case InGameResources::BOOSTER2: colour = thunderboltGlow; break;
        case InGameResources::BOOSTER3: colour = shockwaveGlow; break;
        case InGameResources::POTION: colour = potionsGlow; break;
        case InGameResources::INFINITY_LIVES: colour = livesGlow; break;
        case InGameResources::GOLD:
            colour = goldGlow;
            // This is where the gold path is chosen: OnClaim runs MoneyShot only when moneyShot is
            // set.
            if (KInGameResourceGO* item = rewardItem.get()) moneyShot = item->flyingMoney;
            if (auto* o = goldCounterRoot.get()) o->SetActive(true);
            break;
    }
    if (colour)
        if (auto* g = glow.get()) g->SetColor(*colour);
}

engine::Routine KPopupChestMap::EnableClaimAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* b = claimButton.get()) b->SetInteractable(true);
}

void KPopupChestMap::OnClaim() {
    if (claimed_) return;
    // Set before anything is credited, so a second click cannot pay again.
    claimed_ = true;
    if (auto* b = claimButton.get()) b->SetInteractable(false);
    CreditOnClaim();
    if (moneyShot.get()) {
        StartCoroutine(MoneyShot());
    } else if (auto* a = animator.get()) {
        a->Play("PopupChestMap_out", -1, 0);
    }
}

// Boosters go to the player through ClaimReward; potions and lives are turned into a Reward of the
// same amount and go through the shop.
void KPopupChestMap::CreditOnClaim() {
    if (!reward) return;
    switch (reward->resourceType) {
        case InGameResources::BOOSTER1:
        case InGameResources::BOOSTER2:
        case InGameResources::BOOSTER3:
            ClaimReward(*reward);
            break;
        case InGameResources::POTION:
            KShopController::ClaimRewards({Reward(RewardType::potion, reward->resourceAmount)}, "ChestMap", "ChestMap");
            break;
        case InGameResources::INFINITY_LIVES:
            KShopController::ClaimRewards({Reward(RewardType::infinity_lives, reward->resourceAmount)}, "ChestMap",
                                          "ChestMap");
            break;
        // Nothing yet: MoneyShot adds the gold at the end of the flight.
        case InGameResources::GOLD:
            break;
    }
}

engine::Routine KPopupChestMap::MoneyShot() {
    if (auto* o = goldCounterRoot.get()) o->SetActive(true);
    if (auto* t = goldCounter.get()) t->SetText(std::to_string(KPlayer::GetPlayerGold(false) - 50));
    engine::GameObject* money = moneyShot.get();
    // The start is read once, before the money moves; the target is read anew each frame, so the
    // flight still ends on it if the counter shifts.
    const engine::Vector3 from = money ? money->transform().position() : engine::Vector3{};
    if (money) money->SetActive(true);
    if (KInGameResourceGO* item = rewardItem.get())
        if (auto* a = item->gameObject().GetComponent<engine::Animator>()) a->Play("50GoldItemOut", -1, 0);
    float elapsed = 0;
    while (elapsed < MoneyShotSeconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // Share of the flight done: halfway through the time gives 0.5 and the middle of the path.
        // The clamp keeps a long last frame at 1, so the money stops on the target and does not
        // pass it.
        const float t = std::clamp(elapsed / MoneyShotSeconds, 0.0f, 1.0f);
        // Both are looked up again after each frame's wait, as either may have been destroyed
        // meanwhile; the time runs on without them.
        money = moneyShot.get();
        engine::GameObject* target = moneyTarget.get();
        if (money && target) {
            const engine::Vector3 to = target->transform().position();
            money->transform().SetPosition(from + (to - from) * t);
        }
    }
    KPlayerPrefs::SetChestsClaimedIfLessThan(1);
    // The gold is the player's once it lands on the counter.
    if (reward && reward->resourceAmount > 0) KPlayer::AddPlayerGold(reward->resourceAmount, "ChestMap", {});
    // Read after the gold is added, so the counter shows the new total.
    if (auto* t = goldCounter.get()) t->SetText(std::to_string(KPlayer::GetPlayerGold(true)));
    if (engine::GameObject* gone = moneyShot.get()) engine::GameObject::Destroy(gone);
    if (engine::GameObject* particles = moneyParticles.get()) {
        particles->SetActive(true);
        if (auto* system = particles->GetComponent<engine::ParticleSystem>()) system->Play();
    }
    // Started only now, so the popup stays open for the whole flight.
    if (auto* a = animator.get()) a->Play("PopupChestMap_out", -1, 0);
}

// Turns the type into the booster number that UpdatePlayerBoosters takes: BOOSTER2 with an amount
// of 3 is passed on as booster 2, amount 3. Any other type returns before anything is changed.
void KPopupChestMap::ClaimReward(const InGameResourceItem& item) {
    int32_t booster = 0;
    switch (item.resourceType) {
        case InGameResources::BOOSTER1: booster = 1; break;
        case InGameResources::BOOSTER2: booster = 2; break;
        case InGameResources::BOOSTER3: booster = 3; break;
        default: return;
    }
    KPlayer::UpdatePlayerBoosters(booster, item.resourceAmount, KPlayer::GetLevelScoresCount(), "ChestMap", false);
}

void KPopupChestMap::Hide() {
    ChestPopupArt::PlayOnMapHUD("showMapHUD");
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

namespace {

// Makes an empty text, placed by its offset from the parent's middle, and returns a handle through
// which it is filled later.
engine::Handle<engine::Text> Label(engine::GameObject* parent, const char* name, int size, engine::Vector2 box,
                                   engine::Vector2 at) {
    engine::GameObject* o = engine::DefaultControls::CreateText(parent, name, "", size);
    engine::PlaceAtKeepingPivot(o, {0.5f, 0.5f}, box, at);
    return o->GetComponent<engine::Text>()->handle<engine::Text>();
}

void RegisterRewardItem() {
    engine::Templates::Register("ChestMapRewardItem", [](engine::GameObject& root) {
        // Drawn at twice the size: a gold reward's picture takes 430 points.
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({600, 600});
        auto* item = root.AddComponent<KInGameResourceGO>();
        engine::GameObject* picture =
            engine::DefaultControls::CreateImage(&root, "Picture", {300, 300}, engine::Color::White());
        engine::PlaceAtKeepingPivot(picture, {0.5f, 0.5f}, {300, 300}, {0, 80});
        // The picture takes no taps, so it cannot block what lies under it.
        picture->GetComponent<engine::Image>()->SetRaycastTarget(false);
        item->image = picture->GetComponent<engine::Image>()->handle<engine::Image>();
        item->amountText = Label(&root, "Amount", 64, {300, 80}, {0, -180});
        item->titleText = Label(&root, "Title", 56, {600, 80}, {0, -250});
        item->descriptionText = Label(&root, "Description", 36, {600, 80}, {0, -310});
        const RewardTypeIconResources& icons = RewardTypeIconResources::Shipped();
        item->superstormSprite = icons.GetRewardSprite(RewardType::superstorm);
        item->thunderboltSprite = icons.GetRewardSprite(RewardType::thunderbolt);
        item->shockwaweSprite = icons.GetRewardSprite(RewardType::shockwave);
        item->infinityLivesSprite = icons.GetRewardSprite(RewardType::infinity_lives);
        item->potionSprite = icons.GetRewardSprite(RewardType::potion);
        item->goldSprite = icons.GetRewardSprite(RewardType::gold);
        engine::GameObject* money = engine::DefaultControls::CreateImage(&root, "FlyingMoney", {96, 96}, engine::Color::White());
        // Same place as the picture, so the flight starts from it.
        engine::PlaceAtKeepingPivot(money, {0.5f, 0.5f}, {96, 96}, {0, 80});
        money->GetComponent<engine::Image>()->SetSprite(item->goldSprite);
        money->GetComponent<engine::Image>()->SetRaycastTarget(false);
        money->SetActive(false);
        item->flyingMoney = money->handle();
        root.AddComponent<engine::Animator>()->LoadController("ChestMapRewardItem");
    });
}

}  // namespace

void KPopupChestMap::RegisterTemplate() {
    RegisterRewardItem();
    using Popups = KSingletonePopupController;
    engine::Templates::Register(std::string(Popups::PopupTypeName(Popups::PopupType::PopupChestMap)), [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupChestMap>(root);
        PlainPopupPanel look;
        look.size = {480, 600};
        look.colour = engine::Color::FromRGBA8(60, 90, 60);
        look.lines = {{"Title", 34, -45, 60}};
        look.buttons = {{"ButtonClaim", KLocalization::Get("claim"), 0, 200, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* t = parts.lines[0].get()) t->SetText(KLocalization::Get("chest_map_title"));
        popup->claimButton = parts.buttons[0];
        engine::GameObject* glow = ChestPopupArt::Block(parts.panel, "Glow", {300, 300}, {0, 60}, engine::Color::White());
        glow->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        popup->glow = glow->GetComponent<engine::Image>()->handle<engine::Image>();
        engine::GameObject* rewardRoot = engine::GameObject::Create("RewardRoot", parts.panel);
        engine::PlaceAtKeepingPivot(rewardRoot, {0.5f, 0.5f}, {600, 600}, {0, 20});
        // Halves the item: its 600 points become 300, the glow's size. The picture's offset of 80
        // becomes 40, and with the root's own 20 that makes 60, the glow's offset, so the two
        // share a centre.
        rewardRoot->transform().SetLocalScale({0.5f, 0.5f, 1});
        popup->rewardRoot = rewardRoot->handle();
        // The gold counter, top right of the screen, where the money lands.
        engine::GameObject* counter = engine::GameObject::Create("GoldCounterRoot", &root);
        engine::PlaceAt(counter, {1, 1}, {150, 50}, {-20, -20});
        ChestPopupArt::Block(counter, "Back", {150, 50}, {0, 0}, engine::Color::FromRGBA8(40, 30, 20, 230));
        engine::GameObject* coin = ChestPopupArt::Block(counter, "Coin", {40, 40}, {-50, 0}, engine::Color::White());
        coin->GetComponent<engine::Image>()->SetSprite(RewardTypeIconResources::Shipped().GetRewardSprite(RewardType::gold));
        // The money flies to the coin, not to the middle of the counter; the particles below sit
        // at the same -50 offset, so they burst there.
        popup->moneyTarget = coin->handle();
        popup->goldCounter = Label(counter, "Gold", 26, {100, 44}, {20, 0});
        // Off by default; SetGlow and MoneyShot turn it on for gold. The coin and particles are
        // its children and show only with it.
        counter->SetActive(false);
        popup->goldCounterRoot = counter->handle();
        engine::GameObject* particles = ChestPopupArt::Block(counter, "MoneyParticles", {90, 90}, {-50, 0},
                                                             engine::Color::FromRGBA8(255, 220, 90, 140));
        particles->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Ring(0.2f));
        particles->SetActive(false);
        popup->moneyParticles = particles->handle();
        popup->superstormGlow = engine::Color::FromRGBA8(120, 170, 255, 160);
        popup->shockwaveGlow = engine::Color::FromRGBA8(255, 140, 80, 160);
        popup->thunderboltGlow = engine::Color::FromRGBA8(250, 240, 110, 160);
        popup->livesGlow = engine::Color::FromRGBA8(255, 90, 120, 160);
        popup->goldGlow = engine::Color::FromRGBA8(255, 210, 60, 170);
        popup->potionsGlow = engine::Color::FromRGBA8(170, 100, 240, 160);
        // Stays in view when SetGlow finds no colour or is not called for lack of a reward.
        glow->GetComponent<engine::Image>()->SetColor(engine::Color::FromRGBA8(255, 255, 255, 120));
        popup->animator = PopupText::DefaultAnimator(root, "PopupChestMap");
    });
}
