/*
 * Forwards calls to the wrapper and runs the routines it returns. Those started here go through
 * StartCoroutine, which needs a current world.
 */
#include "social/network/KSingletoneFacebook.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "social/network/KFacebookMobile.h"

// The only place that names the concrete wrapper; the rest works through the KAFacebook base.
KSingletoneFacebook::KSingletoneFacebook() : facebook(std::make_unique<KFacebookMobile>()) {}

bool KSingletoneFacebook::IsSdkInitialized() const { return platform::SocialNetwork().IsInitialized(); }

void KSingletoneFacebook::GetUserCurrency() { StartCoroutine(facebook->GetUserCurrency()); }

void KSingletoneFacebook::GetFBData() { StartCoroutine(facebook->GetFBDataRoutine()); }

void KSingletoneFacebook::LoadFacebookFriendsData(std::vector<engine::Json> friends) {
    StartCoroutine(facebook->GetFacebookFriendData(std::move(friends)));
}

void KSingletoneFacebook::LoadFacebookInvitableFriendsData(std::vector<engine::Json> friends) {
    StartCoroutine(facebook->GetFacebookInvitableFriendsData(std::move(friends)));
}

// Without a world the routine is dropped with a warning, not queued, so the caller must ask again
// later.
void KSingletoneFacebook::StartCoroutine(engine::Routine routine) {
    if (!engine::World::HasCurrent()) {
        engine::Log::Warning("Social network: no world to run a routine in");
        return;
    }
    engine::Routines::Start(std::move(routine));
}

void KSingletoneFacebook::ResetForTests() {
    // The wrapper stays: answers still on their way hold it.
    facebook->ResetForTests();
    // These are static, shared by the class and not held in the wrapper, so they are cleared
    // separately.
    KAFacebook::kumbaFriendsLoaded = false;
    KAFacebook::invitableFriendsLoaded = false;
    KAFacebook::facebookData.clear();
}
