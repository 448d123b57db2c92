/*
 * Spaces gem drops over a level with a countdown and pays the landed gems out when the level is
 * passed. Init copies the configuration, draws the level's budget and subscribes to the
 * end-of-level messages; Update runs the countdown and spawns through TrySpawnCurrency while
 * budget is left. The gems report back through CollectCurrency and ReturnCurrencyToSpawnPool.
 * Either end-of-level message stops the listening.
 */
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"

#include <algorithm>

#include "backend/economy/EconomyWrapper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "foundation/Notifier.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "ranking/KArenaData.h"

using CustomEventSystem::Notifier;

ShooterCollectableSpawnSystem::ShooterCollectableSpawnSystem(engine::Random* random)
    : random_(random ? random : &InGameCollectableSpawnSystem::randomGenerator()) {}

ShooterCollectableSpawnSystem::~ShooterCollectableSpawnSystem() { StopListening(); }

void ShooterCollectableSpawnSystem::Init() {
    _config = ShooterManager::Instance().shooterConfig.shooterCollectableConfig;
    _spawnedThisLevel = 0;
    _collectedThisLevel = 0;
    _groupSpawnCount = 0;
    _countdown = random_->Range(_config.MinSpawnCountdown, _config.MaxSpawnCountdown);
    _currencyPerLevel = random_->Next(_config.MinCurrencyPerLevel, _config.MaxCurrencyPerLevel);
    hasTemplate_ = engine::Templates::Has(kTemplateName);
    if (!hasTemplate_) engine::Log::Error("Missing currency for shooters!");
    // Without a shared_ptr owner weak_from_this is expired and no subscription is made. The flag
    // keeps a repeated Init from subscribing twice.
    if (!listening_ && !weak_from_this().expired()) {
        Notifier::Instance().Subscribe(this, &ShooterCollectableSpawnSystem::OnLevelPassed);
        Notifier::Instance().Subscribe(this, &ShooterCollectableSpawnSystem::OnLevelFailed);
        listening_ = true;
    }
}

void ShooterCollectableSpawnSystem::StopListening() {
    if (!listening_) return;
    listening_ = false;
    Notifier::Instance().Unsubscribe(this, &ShooterCollectableSpawnSystem::OnLevelPassed);
    Notifier::Instance().Unsubscribe(this, &ShooterCollectableSpawnSystem::OnLevelFailed);
}

bool ShooterCollectableSpawnSystem::RollForMoreSpawn() { return random_->Range(0.f, 1.f) < _config.ChanceForMore; }

void ShooterCollectableSpawnSystem::Update() {
    _countdown -= engine::Time::deltaTime();
    if (_countdown >= 0) return;
    // The upper bound is held at zero or more because std::clamp needs it not to be below the
    // lower one. With nothing left the countdown stays negative, so a share given back by an
    // expired gem is used on the next frame.
    const int32_t left = std::clamp(_currencyPerLevel - _spawnedThisLevel, 0, std::max(_currencyPerLevel, 0));
    if (left < 1) return;
    int32_t g = _groupSpawnCount;
    // A single remaining gem cannot start a group. With g at 2, this drop and the next are each
    // followed by a short pause, and the drop after those may roll again.
    if (left != 1 && g < 1 && RollForMoreSpawn()) {
        g = random_->Next(1, std::min(_config.MaxMore, left));
        _groupSpawnCount = g;
    }
    // A failed placing leaves the countdown below zero, so the next frame tries again.
    const bool placed = TrySpawnCurrency();
    if (g > 0) {
        if (placed) _countdown = random_->Range(MIN_GROUP_SPAWN_DELAY, MAX_GROUP_SPAWN_DELAY);
        --_groupSpawnCount;
    } else if (placed) {
        _countdown = random_->Range(_config.MinSpawnCountdown, _config.MaxSpawnCountdown);
    }
}

bool ShooterCollectableSpawnSystem::TrySpawnCurrency() {
    if (!hasTemplate_) return false;
    KMain* main = KMain::Instance();
    InGameCollectableSpawnSystem* places = main ? main->inGameCollectableSpawnSystem.get() : nullptr;
    SpawnablePlace place(-1, {}, 0);
    if (!places || !places->RequestRandomEmptySlot(place)) return false;
    engine::GameObject* gem = engine::Templates::Instantiate(kTemplateName);
    if (!gem) return false;
    gem->transform().SetPosition(place.position());
    gem->transform().SetRotation(0);
    // Counted only once the gem exists, so a failed attempt costs no budget.
    ++_spawnedThisLevel;
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("gem appears at place " + std::to_string(place.id()) + " (" +
                          std::to_string(_spawnedThisLevel) + " of " + std::to_string(_currencyPerLevel) + ")");
    return true;
}

void ShooterCollectableSpawnSystem::OnLevelPassed(const CustomEventSystem::LevelPassedMessage& levelPassedMessage) {
    StopListening();
    // A replay of an ordinary level outside the arena pays nothing, whatever was collected.
    const bool gemLevel = levelPassedMessage.FirstTime || KArenaData::arenaPlaying || levelPassedMessage.IsMasterLevel;
    if (!gemLevel || _collectedThisLevel <= 0) return;
    if (KLevelTrace::enabled()) KLevelTrace::Emit("gems credited " + std::to_string(_collectedThisLevel));
    EconomyWrapper::Instance().AddCoinSilent(EconomyWrapper::Gem, _collectedThisLevel, "LevelComplete");
}

void ShooterCollectableSpawnSystem::OnLevelFailed(const CustomEventSystem::LevelFailedMessage&) { StopListening(); }
