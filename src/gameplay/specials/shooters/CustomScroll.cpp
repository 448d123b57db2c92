#include "gameplay/specials/shooters/CustomScroll.h"

#include <algorithm>
#include <cmath>

#include "backend/EconomyWrapper.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "player/KPlayerPrefs.h"

namespace {

bool Contains(const std::vector<ShooterData>& list, const ShooterData& shooter) {
    return std::any_of(list.begin(), list.end(), [&](const ShooterData& s) { return s.name == shooter.name; });
}

}  // namespace

void CustomScroll::BuildLists(float screenWidth) {
    _clickBlockerMidDistance = screenWidth / RefResolution * ClickBlockerMidDistance;
    _swipeDetectionMinimumRange = screenWidth / RefResolution * SwipeDetectionMinimumRange;
    _allExistingShooters.clear();
    _shootersInPossession.clear();
    _shootersInTrial.clear();
    for (const auto& [name, data] : ShooterManager::Instance().shooters) _allExistingShooters.push_back(data);

    const auto items = EconomyWrapper::Instance().ListOfPlayerItems().value_or(std::vector<PlayerInventoryItem>{});
    const engine::DateTime now = engine::DateTime::UtcNow();
    for (const ShooterData& shooter : _allExistingShooters) {
        if (shooter.availableAtStartup) _shootersInPossession.push_back(shooter);
        // The first item of the shooter's name alone decides.
        auto item = std::find_if(items.begin(), items.end(),
                                 [&](const PlayerInventoryItem& i) { return i.ItemGUID == shooter.name; });
        if (item == items.end()) continue;
        if (item->Unlimited) {
            if (!IsInPossession(shooter)) _shootersInPossession.push_back(shooter);
        } else if (shooter.GetUnlimitedExpireTime() > now || shooter.GetTutorialExpireTime() > now) {
            _shootersInTrial.push_back(shooter);
        }
    }
    // The unplayable ones first and the playable ones last, each by name.
    _allExistingShootersInOrder = _allExistingShooters;
    std::stable_sort(_allExistingShootersInOrder.begin(), _allExistingShootersInOrder.end(),
                     [&](const ShooterData& a, const ShooterData& b) {
                         const bool pa = IsPlayable(a), pb = IsPlayable(b);
                         if (pa != pb) return !pa;
                         return a.name < b.name;
                     });
}

int32_t CustomScroll::ToScrollIndex(int32_t i, int32_t listPos) const {
    const auto n = static_cast<int32_t>(_allExistingShootersInOrder.size());
    if (n == 0) return 0;
    return ((i + listPos) % n + n) % n;
}

bool CustomScroll::IsInPossession(const ShooterData& shooter) const {
    return Contains(_shootersInPossession, shooter);
}

bool CustomScroll::IsInTrial(const ShooterData& shooter) const {
    return Contains(_shootersInTrial, shooter);
}

const ShooterData* CustomScroll::SlotShooter(int32_t i) const {
    if (_allExistingShootersInOrder.empty()) return nullptr;
    return &_allExistingShootersInOrder[static_cast<size_t>(ToScrollIndex(i, _listPos))];
}

void CustomScroll::CheckSetListPosToLastShooter() {
    const std::string last = KPlayerPrefs::GetLastUsedShooter();
    auto known = std::find_if(_allExistingShootersInOrder.begin(), _allExistingShootersInOrder.end(),
                              [&](const ShooterData& s) { return s.name == last; });
    const std::string wanted =
        known != _allExistingShootersInOrder.end() && IsPlayable(*known) ? last : ShooterManager::NameDefaultShooter;
    const auto n = static_cast<int32_t>(_allExistingShootersInOrder.size());
    for (_listPos = 0; _listPos < n - 1; ++_listPos)
        if (MiddleShooter()->name == wanted) return;
    _listPos = std::max(n - 1, 0);
}

bool CustomScroll::CheckCanScroll(int32_t dir) const {
    if (_allExistingShootersInOrder.empty()) return false;
    return IsPlayable(_allExistingShootersInOrder[static_cast<size_t>(ToScrollIndex(MainSelection, _listPos + dir))]);
}

void CustomScroll::Turn(int32_t dir) {
    const auto n = static_cast<int32_t>(_allExistingShootersInOrder.size());
    _listPos += dir;
    if (_listPos > n - 1) _listPos = 0;
    if (_listPos < 0) _listPos = std::max(n - 1, 0);
}

engine::DateTime CustomScroll::TrialExpiration(const ShooterData& shooter) {
    const engine::DateTime end = std::max(shooter.GetUnlimitedExpireTime(), shooter.GetTutorialExpireTime());
    return end == engine::DateTime::MinValue ? end : end.ToLocalTime();
}

engine::TimeSpan CustomScroll::Remaining(engine::DateTime expiration, engine::DateTime localNow) {
    const engine::TimeSpan left = expiration - localNow;
    return left < engine::TimeSpan::Zero ? engine::TimeSpan::Zero : left;
}

int32_t CustomScroll::SwipeDirection(float startX, float endX) const {
    const float d = startX - endX;
    if (std::fabs(d) <= _swipeDetectionMinimumRange) return 0;
    return d > 0 ? Next : Previous;
}

int32_t CustomScroll::TapDirection(float x, float screenWidth, bool overInputArea) const {
    if (!overInputArea) return 0;
    const auto centre = static_cast<float>(static_cast<int32_t>(screenWidth / 2));
    if (std::fabs(centre - x) <= _clickBlockerMidDistance) return 0;
    return x > centre ? Next : Previous;
}
