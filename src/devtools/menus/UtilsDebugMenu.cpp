/*
 * Gathers general debug actions: language and game speed, preference wipes, log viewing, and
 * errors raised on purpose to check how they are reported. CreateItems ties each label to a static
 * method or small lambda, and the scene list beside it says where the item belongs. Long texts
 * reach the screen through ShowList, short outcomes through Info. The switches live in other
 * classes, such as the time scale, LevelEndBlocker and KLocalization, and keep their new value
 * after the menu is closed.
 */
#include "devtools/menus/UtilsDebugMenu.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "analytics/CrashlyticsWrapper.h"
#include "devtools/IntegrationTest.h"
#include "devtools/LevelEndBlocker.h"
#include "devtools/Logger.h"
#include "devtools/menus/DebugMenuSupport.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "foundation/Clipboard.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TypeLoaderExtensions.h"
#include "foundation/messages/DebugDisplaySpeedBarMessage.h"
#include "gameplay/KHUD.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "shop/AdsManager.h"

namespace {

// Static initialisation adds the menu to the registered IDebugMenu types.
const bool registered = TypeLoaderExtensions::Register<UtilsDebugMenu, IDebugMenu>();

using namespace DebugMenuSupport;
using PopupType = KSingletonePopupController::PopupType;

// The text is dropped when there is no popup controller.
void ShowList(const std::string& text) {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(PopupType::PopupListLogs, {text}, true);
}

// A stream prints at most six significant digits and no trailing zeros, so 1.5 gives "1.5" and 2
// gives "2", where std::to_string would give "1.500000" and "2.000000".
std::string FormatSpeed(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// Entry 0 is the drop-down's heading and the codes fill 1 to 12. ChooseLanguage receives positions
// in this same list, so the order carries meaning. The list is static, so the returned reference
// stays valid.
const std::vector<std::string>& UtilsDebugMenu::LanguageOptions() {
    static const std::vector<std::string> options{"Localization", "CH", "CS", "DE", "EN", "ES", "FR",
                                                  "IT",           "JA", "KO", "PT", "RU", "TR"};
    return options;
}

void UtilsDebugMenu::ChooseLanguage(int index) {
    const auto& options = LanguageOptions();
    // Rejects the heading and negative numbers before the cast to size_t, which would turn -1 into
    // a huge index. Index 4 selects "EN"; 13 is past the end.
    if (index < 1 || static_cast<size_t>(index) >= options.size()) return;
    const std::string& code = options[static_cast<size_t>(index)];
    KLocalization::InitLanguage(code);
    Info(Mode::LaterNew, code, "Promenio si lokalizaciju u " + code, InfoType::GOOD);
}

void UtilsDebugMenu::CopyFirebaseToken() {
    // On other platforms the press ends here without a popup.
    if (!PlatformInfo::IsAndroid() && !PlatformInfo::IsIOS()) return;
    // Where the notification manager keeps the token while the debug switch is on.
    const std::string token = KPlayerPrefs::GetString(KPlayerPrefs::FB_TOKEN, "-1");
    Clipboard::SetText(token);
    Info(Mode::NowNew, "Firebase token", token == "-1" ? "No Firebase token" : "Token copied to clipboard", InfoType::INFO);
}

void UtilsDebugMenu::SetGameSpeed(const std::string& text) {
    const std::optional<double> v = ParseDouble(text);
    // Unreadable text keeps the current speed, unlike zero, which resets it.
    if (!v) {
        Info(Mode::LaterNew, "Game Speed", "Error parse", InfoType::BAD);
        return;
    }
    // A scale of 0 would stop all scaled time, so zero puts the speed back to normal and reports
    // an error. Typing 0.5 passes on and runs the game at half speed.
    if (*v == 0) {
        engine::Time::SetTimeScale(1);
        Info(Mode::LaterNew, "Game Speed", "Error input cant be zero", InfoType::BAD);
        return;
    }
    engine::Time::SetTimeScale(static_cast<float>(*v));
    Info(Mode::LaterNew, "Game Speed", "Game Speed: " + FormatSpeed(*v), InfoType::GOOD);
}

void UtilsDebugMenu::SeeLogs() {
    const std::filesystem::path file = std::filesystem::path(engine::Paths::DataFolder()) / Logger::kFileName;
    // Binary mode keeps the bytes as written, with no line-ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Warning("See logs: no log file " + file.string());
        return;
    }
    std::ostringstream text;
    // Copies the whole file into memory. An empty file inserts nothing and sets the stream's
    // failbit, but str() still returns an empty string and the popup opens blank.
    text << in.rdbuf();
    ShowList(text.str());
}

// Called when the button is pressed, so the identifiers are the current ones and not those from
// when the menu was built.
std::string UtilsDebugMenu::MultiKeySetupText() {
    return "Facebook ID:\n" + KPlayer::myFBUser.fbID + "\nDevice ID:\n" + DeviceInfo::GetDeviceID() +
           "\nFirst device ID:\n" + KPlayerPrefs::GetFirstDeviceId();
}

DebugItemList UtilsDebugMenu::CreateItems() {
    (void)registered;
    const std::vector<std::string> play{kPlay}, game{kGame}, playGame{kPlay, kGame};
    return {
        std::make_shared<DebugDropDownData>(LanguageOptions(), &UtilsDebugMenu::ChooseLanguage, 0, std::nullopt, play),
        Button("Copy Firebase Token", &UtilsDebugMenu::CopyFirebaseToken, play),
        Button("Show Ad",
               [] {
                   // The callback only writes a log line, so watching the advertisement grants
                   // nothing here.
                   if (AdsManager* ads = AdsManager::Instance())
                       ads->PlayAd<RewindAd>([] { engine::Log::Info("--->> Odgledao ad"); }, true, "");
               },
               play),
        Button("Toggle translation",
               [] {
                   // The flag is flipped before the scene is loaded again, so that its texts are
                   // built under the new setting.
                   KLocalization::testReplaceString = !KLocalization::testReplaceString;
                   KSceneLoading::LoadScene(kPlay);
               },
               play),
        Button("Clear PP", [] { KPlayerPrefs::DeleteAll(); }, play),
        Button("Clear Everything", [] { KPlayerPrefs::ClearEverything(); }, play),
        Button("Share Logs", [] { Logger::ShareFile(); }, playGame),
        Button("See logs", &UtilsDebugMenu::SeeLogs, playGame),
        Button("See IntegrationTest", [] { ShowList(Testing::IntegrationTest::GetIntegrationTestLog()); }, play),
        Button("Rainbow Rush",
               [] {
                   // Needs a live HUD; without one the press does nothing.
                   if (KHUD* hud = KHUD::Instance()) hud->ActivatePreLevelBooser();
               },
               game),
        Button("Log exception", [] {
            // The exception is built and logged but not thrown, so control returns normally. Force
            // exception really throws, and the error leaves the button's action for whoever called
            // it.
            const std::runtime_error error("Exception logged");
            engine::Log::Exception(error.what(), engine::Log::ExceptionTrace("UtilsDebugMenu", error));
        }),
        Button("Log crashlytics exception",
               [] { CrashlyticsWrapper::LogException(std::runtime_error("Crashlytics exception logged")); }),
        Button("Force exception", [] { throw std::runtime_error("Exception forced"); }),
        // A desktop build is never crashed on purpose: it logs as the editor does.
        Button("Force crash", [] { engine::Log::Error("Crash forced"); }),
        std::make_shared<DebugInputData>("Game Speed", &UtilsDebugMenu::SetGameSpeed, std::nullopt, play),
        Button("Toggle block lose", [] { LevelEndBlocker::ShouldBlockEnd = !LevelEndBlocker::ShouldBlockEnd; }, game),
        Button("HideSpeedTool",
               [] { CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::DebugDisplaySpeedBarMessage(false)); },
               play),
        Button("ShowSpeedTool",
               [] { CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::DebugDisplaySpeedBarMessage(true)); },
               play),
        Button("Show multi-key setup",
               [] { Info(Mode::NextOld, "Multi-key setup", MultiKeySetupText(), InfoType::GOOD); }),
    };
}
