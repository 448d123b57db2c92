/*
 * Chooses which marbles of a level carry a collectable item, puts the item's graphic on them and
 * flies the item to the ranking HUD when its marble is destroyed. CreateIndexList must run first:
 * it draws a sorted list of marble numbers, which AddSpecialItemSprite then walks with
 * currentIndex as marbles are created. GiveBack steps that index back when a carrier is withdrawn.
 * SpawnFlyingItem adds to the level's total at once, while the HUD counter follows when the flight
 * ends.
 */
#include "gameplay/specials/KSpecialArenaItem.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KHUD.h"
#include "gameplay/KItemLerper.h"
#include "gameplay/specials/KFlyingSpecArenaItem.h"
#include "ranking/RankingEventsHUD.h"
#include "engine/Time.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelType.h"
#include "gameplay/specials/SpecialCarrier.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"

// Arena play takes its count from the level, but a level index inside the arena data with a score
// above 0 yields none. Outside the arena the ranking event decides, and no event means 0.
int32_t KSpecialArenaItem::ItemCount() {
    const KMain* main = KMain::Instance();
    if (!main) return 0;
    if (KArenaData::arenaPlaying) {
        if (auto arena = KArenaData::GetArenaDataFromDevice()) {
            const auto index = static_cast<size_t>(KArenaData::arenaLevelIndex);
            if (KArenaData::arenaLevelIndex >= 0 && index < arena->arenaLevels.size() &&
                arena->arenaLevels[index].score > 0)
                return 0;
        }
        return main->currentLevel.specialArenaItemCount;
    }
    const auto& event = KPlayer::RankingEvent;
    return event ? event->GetOrnamentCountForLevel(main->currentLevel.levelIndex) : 0;
}

// Estimates the marble count in two parts: those that fit in the opening run along the first path,
// and those fed during the insertion time. With 2000 path points, 25 percent and a marble size of
// 50, the run is 500 points or 10 marbles; 60 of insertion time at speed 1 and step 0.02 feeds
// 3000 points or 60 more, so the bound is 70.
int32_t KSpecialArenaItem::UpperBound() {
    const KMain* main = KMain::Instance();
    if (!main) return 0;
    const LevelType type = KMetaData::GetCurrentLevelType();
    if (type == LevelType::TIMED || type == LevelType::VIZOZUD) return timedBound;
    const KLevel& level = main->currentLevel;
    const int32_t size = KMain::GetBallSizeInPath();
    size_t points = 0;
    if (!main->levelPaths.empty())
        if (const KLevelPath* first = main->levelPaths.front().get()) points = first->pathCordinatesArray.size();
    const auto startRun = static_cast<int32_t>(level.percentageForEndingSpeedUp * static_cast<float>(points) / 100);
    // The floor keeps a zero fixed step from dividing by zero below.
    const float step = std::max(engine::Time::fixedDeltaTime(), 1e-4f);
    const auto fed = static_cast<int32_t>(static_cast<float>(level.timeForInsertingBalls) *
                                          static_cast<float>(KMain::ForwardSpeed) / step / static_cast<float>(size));
    return startRun / size + fed;
}

void KSpecialArenaItem::CreateIndexList() {
    // The list and both counters are static, so they are reset before the early return; a level
    // without items would otherwise inherit those of the last one.
    itemIndexes.clear();
    currentIndex = 0;
    itemIndexesCount = 0;
    const int32_t count = ItemCount();
    if (count <= 0) return;
    const int32_t bound = UpperBound();
    engine::Random& random = engine::Random::Global();
    for (int32_t i = 0; i < count; ++i) {
        bool added = false;
        // A number already taken is drawn again. When the bound has fewer free numbers than items
        // wanted, the redraw limit ends the loop.
        for (int32_t draw = 0; draw < maxRedraws && !added; ++draw) {
            const int32_t number = random.Next(0, bound);
            if (std::find(itemIndexes.begin(), itemIndexes.end(), number) == itemIndexes.end()) {
                itemIndexes.push_back(number);
                added = true;
            }
        }
        // One failed item ends the drawing, so the list may be shorter than the count.
        if (!added) break;
    }
    itemIndexesCount = static_cast<int32_t>(itemIndexes.size());
    // Ascending order is required: AddSpecialItemSprite compares only the entry at currentIndex,
    // so a smaller number behind a larger one would be served late.
    std::sort(itemIndexes.begin(), itemIndexes.end());
}

bool KSpecialArenaItem::AddSpecialItemSprite(KBall& ball) {
    const KMain* main = KMain::Instance();
    if (!main) return false;
    // Outside the arena an item needs an active JewelCarnival event with ornaments on this level;
    // arena play skips these tests.
    if (!KArenaData::arenaPlaying) {
        const auto& event = KPlayer::RankingEvent;
        if (!event || !event->IsActive() || event->Type != KReType::JewelCarnival ||
            !event->AreOrnementsActiveForLevel(main->currentLevel.levelIndex))
            return false;
    }
    // The number is a lower limit, not an exact match. With numbers 5 and 6, if the marble offered
    // at count 5 is already special, the next eligible one takes the item of 5 and the one after
    // it the item of 6.
    const auto index = static_cast<size_t>(currentIndex);
    if (ball.IsSpecialEffectAttached || KLevelPath::createdBallIsPredefined || currentIndex < 0 ||
        currentIndex >= itemIndexesCount || index >= itemIndexes.size() || main->ballsCreated < itemIndexes[index] ||
        KLevelPath::hasReversedBalls)
        return false;
    ++currentIndex;
    ball.IsSpecialEffectAttached = true;
    return true;
}

void KSpecialArenaItem::AttachGraphic(KBall& ball) {
    // Marbles are pooled, so a graphic still attached from before is destroyed rather than left
    // beside the new one.
    if (auto* old = ball.specialArenaItemSprite.get()) engine::GameObject::Destroy(old);
    const KTextureResources* textures = KTextureResources::Instance();
    const SpecialCarrier carrier =
        SpecialCarrier::Attach(ball, textures ? textures->specialArenaItemGraphic : std::string(),
                               "specialArenaItemGraphic", {0, 0, -0.01f});
    carrier.object->GetOrAddComponent<KSpecialArenaItem>();
    ball.specialArenaItemSprite = carrier.object->handle();
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("made item " + ToString(ball.Type()) + " at " + std::to_string(ball.positionInPath));
}

void KSpecialArenaItem::GiveBack() {
    // The number given back was already reached, so the next eligible marble takes it.
    if (currentIndex > 0) --currentIndex;
}

float KSpecialArenaItem::UprightRotation() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform().rotation() : PortraitRotation;
}

void KSpecialArenaItem::LateUpdate() {
    // Setting the rotation after the frame's updates cancels the turn inherited from the rolling
    // marble.
    transform().SetRotation(UprightRotation());
}

void KSpecialArenaItem::DestroyingBall(KBall& ball) {
    // The sprite handle is what marks a carrier here, so AttachGraphic must have run for the item
    // to count.
    if (!ball.specialArenaItemSprite.get()) return;
    SpawnFlyingItem(ball.transform().position(), KGameSettings::specialArenaBallValue, false);
}

namespace {

// The HUD counter shown as a number; text that does not read counts as 0.
int32_t CounterValue(const engine::Text& text) {
    // stoi reads leading digits, so "12 x" gives 12; it throws on text without a number and on one
    // too large for an int.
    try {
        return std::stoi(text.text());
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

void KSpecialArenaItem::SpawnFlyingItem(engine::Vector3 position, int32_t value, bool withAmmount) {
    KMain* main = KMain::Instance();
    // The total rises before any graphic is looked up, so a missing template or HUD costs only the
    // flight, not the item.
    if (main) main->specialArenaItemsInLevel(main->specialArenaItemsInLevel() + value);
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("item +" + std::to_string(value) + " at " + KLevelTrace::Number(position.x) + "," +
                          KLevelTrace::Number(position.y) + " total " +
                          std::to_string(main ? main->specialArenaItemsInLevel() : value));
    const KTextureResources* textures = KTextureResources::Instance();
    const std::string& name = textures ? textures->flyingSpecialArenaItemGraphic : std::string();
    if (name.empty() || !engine::Templates::Has(name)) return;
    engine::GameObject* item = engine::Templates::Instantiate(name);
    if (!item) return;
    item->transform().SetPosition({position.x, position.y, 0});
    if (withAmmount)
        if (auto* flying = item->GetComponent<KFlyingSpecArenaItem>())
            if (engine::Text* text = flying->ammountText.get()) {
                text->SetText("+" + std::to_string(value));
                text->gameObject().SetActive(true);
            }
    KHUD* hud = KHUD::Instance();
    RankingEventsHUD* ranking = hud ? hud->rankingEventsHUD.get() : nullptr;
    engine::Image* crown = ranking ? ranking->currentCrownImage.get() : nullptr;
    if (!crown) {
        // No counter to fly to: the item was counted, there is nothing to show.
        engine::GameObject::Destroy(item);
        return;
    }
    // The lerper is fully set up, end listener included, before ItemLerp starts it at the bottom.
    auto* lerper = item->GetOrAddComponent<KItemLerper>();
    lerper->delay = true;
    lerper->delayAmmount = FlyDelay;
    lerper->_time = FlyTime;
    lerper->transformOption = KItemLerper::TransformOption::EndIsInScreenSpace;
    lerper->endPosition = crown->gameObject().handle();
    item->transform().SetLocalRotation(UprightRotation());
    // The listener runs after this call has returned, so it holds a handle, which reads null once
    // the item is gone, and looks the HUD up again instead of keeping pointers.
    auto itemHandle = item->handle();
    lerper->OnLerpEnd.AddListener([itemHandle, value] {
        KHUD* hud = KHUD::Instance();
        // The shown number is raised by the item's value, so "12" with a value of 3 becomes "15",
        // whatever the level's own total is.
        if (RankingEventsHUD* ranking = hud ? hud->rankingEventsHUD.get() : nullptr)
            if (engine::Text* score = ranking->scoreText.get())
                score->SetText(std::to_string(CounterValue(*score) + value));
        if (hud)
            for (const auto& effect : hud->snowFlakeFX)
                if (engine::ParticleSystem* particles = effect.get()) particles->Play();
        if (engine::GameObject* flown = itemHandle.get()) engine::GameObject::Destroy(flown);
    });
    lerper->ItemLerp();
}
