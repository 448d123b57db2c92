/*
 * Builds the buttons that reset, inspect and re-trigger the monthly pass, and runs those that need
 * its store. The store actions begin with Pass(), which looks the service up afresh on every
 * press, and give up when the pass or its Dao is missing. Store calls are asynchronous: their
 * continuations settle a task or show a popup, so a press can return before the outcome is known.
 * DeleteDataAndRestart and FetchDataAndLogResult yield a bare result; Restart and FetchDataTest
 * add the popups around them.
 */
#include "devtools/menus/MonthlyPassDebugMenu.h"

#include <functional>
#include <memory>

#include "devtools/menus/DebugMenuSupport.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/TaskUtils.h"
#include "foundation/TypeLoaderExtensions.h"
#include "liveops/LiveOpsService.h"
#include "monthlypass/MonthlyPassAnalyticsTracker.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassQuestService.h"
#include "monthlypass/MonthlyPassService.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

namespace MonthlyPass::Debug {

namespace {

// Initialising this constant registers the menu as a side effect, so nothing else has to name the
// class. CreateItems casts it to void because its value is otherwise unread.
const bool registered = TypeLoaderExtensions::Register<MonthlyPassDebugMenu, IDebugMenu>();

using namespace DebugMenuSupport;
using Logic::MonthlyPassService;
using Fernhollow::Utils::TaskUtils;
using PopupType = KSingletonePopupController::PopupType;

}  // namespace

// Callers get a shared_ptr so that they can hold the pass across asynchronous steps.
std::shared_ptr<MonthlyPassService> MonthlyPassDebugMenu::Pass() {
    LiveOpsService* service = LiveOpsService::Instance();
    return service ? service->MonthlyPassService() : nullptr;
}

// The result is a plain pointer that keeps nothing alive: the local shared_ptr is released on
// return, so use it at once or hold Pass() beside it.
Logic::MonthlyPassQuestService* MonthlyPassDebugMenu::ThreeQuests() {
    std::shared_ptr<MonthlyPassService> pass = Pass();
    Logic::MonthlyPassQuestService* quests = pass ? pass->QuestService() : nullptr;
    // A non-null quests implies a non-null pass, which is why pass->Dao() can be called in the
    // second half of this test.
    if (!quests || !pass->Dao()) return nullptr;
    const auto three = static_cast<size_t>(Logic::MonthlyPassQuestService::NumberOfQuests);
    return quests->Quests().size() == three ? quests : nullptr;
}

engine::Task<bool> MonthlyPassDebugMenu::DeleteDataAndRestart() {
    std::shared_ptr<MonthlyPassService> pass = Pass();
    if (!pass || !pass->Dao()) return engine::Task<bool>::FromResult(false);
    // Runs before the deletion's outcome is known, so the tracker stays cleared even when the
    // store refuses.
    Logic::MonthlyPassAnalyticsTracker().ClearPreviousSeason();
    engine::TaskCompletionSource<bool> done;
    // The lambda holds pass so the service outlives the wait, and a copy of done that must settle
    // the same task the method returns. Every path through the continuations sets a result, or the
    // waiting popup would not appear.
    pass->Dao()->DeleteData().ContinueWith([pass, done](const engine::Task<bool>& deleted) {
        // IsFaulted comes first so that Result is read only from a task that ended without a
        // fault.
        if (deleted.IsFaulted() || !deleted.Result()) {
            done.SetResult(false);
            return;
        }
        // The pass is started only once the old record is gone. True therefore means that both
        // steps succeeded, and false does not tell which one failed.
        pass->Initialize(false).ContinueWith([done](const engine::Task<bool>& started) {
            done.SetResult(!started.IsFaulted() && started.Result());
        });
    });
    return done.task();
}

void MonthlyPassDebugMenu::Restart() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    // Nothing is deleted until the popup calls this. The function after it in the parameters is
    // empty, so no action is supplied for the other answer.
    const std::function<void()> yes = [] {
        TaskUtils::RunTaskAsync(DeleteDataAndRestart(), std::function<void(bool, bool)>([](bool ok, bool result) {
                                    if (ok && result)
                                        Info(Mode::LaterNew, "Success",
                                             "Successfully deleted all Monthly Pass progress and restarted the whole "
                                             "feature!",
                                             InfoType::GOOD);
                                    else
                                        Info(Mode::LaterNew, "Failed",
                                             "Failed to delete all Monthly Pass progress. Check your internet "
                                             "connection and backend.",
                                             InfoType::BAD);
                                }));
    };
    popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupInfo,
                           {std::string("Restart"),
                            std::string("Are you sure that you want to delete all Monthly Pass progress and restart "
                                        "the whole feature?"),
                            InfoType::ARE_YOU_SURE, yes, std::function<void()>()},
                           true);
}

// Without a pass or store the result is false and nothing is logged; once a fetch has been made,
// its outcome is logged whether it succeeded or not.
engine::Task<bool> MonthlyPassDebugMenu::FetchDataAndLogResult() {
    std::shared_ptr<MonthlyPassService> pass = Pass();
    if (!pass || !pass->Dao()) return engine::Task<bool>::FromResult(false);
    engine::TaskCompletionSource<bool> done;
    pass->Dao()->FetchData().ContinueWith([done](const engine::Task<std::shared_ptr<Logic::MonthlyPassData>>& fetched) {
        // A fault is folded into a null record, so a failed fetch and an absent record both log
        // "null" and give false.
        const auto data = fetched.IsFaulted() ? nullptr : fetched.Result();
        engine::Log::Info("Fetch results\n\nData:\n" + (data ? engine::JsonRecord::ToText(*data) : std::string("null")));
        done.SetResult(data != nullptr);
    });
    return done.task();
}

void MonthlyPassDebugMenu::FetchDataTest() {
    TaskUtils::RunTaskAsync(FetchDataAndLogResult(), std::function<void(bool, bool)>([](bool ok, bool result) {
                                if (ok && result)
                                    Info(Mode::LaterNew, "Success", "Successfully fetched and logged raw user data!",
                                         InfoType::GOOD);
                                else
                                    Info(Mode::LaterNew, "Failed",
                                         "Failed to fetch data. Check your internet connection and backend.",
                                         InfoType::BAD);
                            }));
}

namespace {

// The last season seen goes back to 0; a failure stores the old-player key false.
void ResetLastSeasonSeen(bool markOldPlayer, std::string success, std::string failure) {
    std::shared_ptr<MonthlyPassService> pass = MonthlyPassDebugMenu::Pass();
    // Leaves before the preference is touched, and without a popup.
    if (!pass || !pass->Dao()) return;
    // Set ahead of the store call, so the failure branch below has the last word on the key.
    if (markOldPlayer) KPlayerPrefs::SetOldPlayerToNewSceneMap(true);
    // The texts are moved into the callback because it may run after this function has returned.
    pass->Dao()->SetLastSeasonSeenAsync(0, [success = std::move(success), failure = std::move(failure)](bool ok) {
        if (ok) {
            Info(Mode::LaterNew, "Success", success, InfoType::GOOD);
            return;
        }
        KPlayerPrefs::SetOldPlayerToNewSceneMap(false);
        Info(Mode::LaterNew, "Failed", failure, InfoType::BAD);
    });
}

}  // namespace

// Both introductions rest on the same season reset. This one also sets the old-player key to true,
// which the season-start variant does not.
void MonthlyPassDebugMenu::ActivateFirstTimeUserExperience() {
    ResetLastSeasonSeen(true, "Successfully activated the Monthly Pass first time user experience!",
                        "Failed to activate the Monthly Pass first time user experience! Check your internet "
                        "connection and backend.");
}

void MonthlyPassDebugMenu::ActivateSeasonStartOnboarding() {
    ResetLastSeasonSeen(false, "Successfully activated the Monthly Pass new season onboarding!",
                        "Failed to activate the Monthly Pass new season onboarding! Check your internet connection "
                        "and backend.");
}

DebugItemList MonthlyPassDebugMenu::CreateItems() {
    (void)registered;
    // Connectivity is tested once, while the list is built, and not again on each press.
    if (!InternetConnectivity::Check()) return {};
    const std::vector<std::string> play{kPlay};
    // Captures play by reference, which holds because the helper is used only while this list is
    // being built.
    auto button = [&play](std::string label, std::function<void()> action, std::optional<engine::Color> colour = {}) {
        return std::make_shared<DebugButtonData>(std::move(label), std::move(action), colour, play);
    };
    // The inner lambda copies type, since it is kept by the button and runs long after this call
    // has ended.
    auto open = [](PopupType type) {
        return [type] {
            if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupLater(type, {}, true);
        };
    };
    // The local helper tags its items with kPlay alone; Add Quest Progress calls the shared Button
    // instead because it also belongs to kGame.
    return {
        button("Restart", &MonthlyPassDebugMenu::Restart, engine::Color(1, 0.92156863f, 0.015686275f, 1)),
        button("Choose Quests", open(PopupType::MonthlyPassChooseQuestsPopup)),
        Button("Add Quest Progress", open(PopupType::MonthlyPassAddQuestProgressPopup), {kPlay, kGame}),
        button("Add XP", open(PopupType::MonthlyPassAddXpPopup)),
        button("Fetch Data Test", &MonthlyPassDebugMenu::FetchDataTest),
        button("Activate First Time User Experience", &MonthlyPassDebugMenu::ActivateFirstTimeUserExperience),
        button("Activate New Season Onboarding", &MonthlyPassDebugMenu::ActivateSeasonStartOnboarding),
    };
}

}  // namespace MonthlyPass::Debug
