/*
 * Puts the start-up code's statics and singletons back to a state in which the sequence can run
 * again, by calling each class's own reset and clearing directly the few fields that are plain
 * statics or record data.
 */
#include "support/StartupStatics.h"

#include "foundation/ABTestingController.h"
#include "foundation/FirebaseRemoteConfigHelper.h"
#include "foundation/GamingServicesInitializer.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGooglePlayService.h"
#include "foundation/RemoteSettingsConfig.h"
#include "integrations/UniversalDeepLinkListener.h"
#include "player/KSaveLoad.h"
#include "shell/startup/KLoadGameMobile.h"
#include "shell/startup/KLoadGameWeb.h"
#include "shell/startup/KSceneLoadGame.h"
#include "shell/startup/KSceneLoading.h"
#include "social/network/KSingletoneFacebook.h"

namespace testsupport {

void ResetStartUpStatics() {
    KSceneLoadGame::ResetForTests();
    KSceneLoading::ResetForTests();
    KGooglePlayService::ResetForTests();
    GamingServicesInitializer::Instance().ResetForTests();
    FirebaseRemoteConfigHelper::ResetForTests();
    ABTestingController::ResetForTests();
    InternetConnectivity::ResetForTests();
    RemoteSettingsConfig::ResetForTests();
    KSingletoneFacebook::Instance().ResetForTests();
    // Drops a function an earlier test may have installed, so that it is not called after that
    // test has ended.
    KLoadGameMobile::makeFakeFriends = nullptr;
    KSaveLoad::ResetForTests();  // a loaded record would send later tests' saves to the backend
    // The record is cleared only when an instance exists, so tests that never made one can call
    // this too.
    if (KSaveLoad* saveLoad = KSaveLoad::Instance()) saveLoad->playerDataFBSave.clear();
    KLoadGameWeb::safeToLoadScene = false;
    UniversalDeepLinkListener::LoadingGameFinished = false;
}

}  // namespace testsupport
