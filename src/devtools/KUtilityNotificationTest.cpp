/*
 * Builds a scene object that outlives scene changes and carries two test hooks, one loading debug
 * user data and one setting a local notification; outside development builds the object switches
 * itself off when it starts.
 */
#include "devtools/KUtilityNotificationTest.h"

#include "engine/GameObject.h"
#include "foundation/PlatformInfo.h"
#include "integrations/KLocalNotificationManager.h"
#include "player/KSaveLoad.h"

KUtilityNotificationTest* KUtilityNotificationTest::Create() {
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<KUtilityNotificationTest>();
}

void KUtilityNotificationTest::Start() {
    if (!PlatformInfo::IsDevelopmentBuild()) gameObject().SetActive(false);
}

void KUtilityNotificationTest::Give27Lvls() {
    // Does nothing while there is no save instance.
    if (KSaveLoad* saveLoad = KSaveLoad::Instance()) saveLoad->Debug_LoadDebugUserData();
}

void KUtilityNotificationTest::TestLocalNotification() {
    LocalNotification::KLocalNotificationManager::SetNotification("test liora", 10, "Liora's quest", 11);
}
