// The installed implementation of each vendor seam that has no other state.
#include "engine/Log.h"
#include "platform/GamesSignIn.h"
#include "platform/LiveOpsOffers.h"
#include "platform/PushMessaging.h"
#include "platform/ServiceSlot.h"
#include "platform/SocialNetwork.h"
#include "platform/SupportService.h"

namespace platform {

namespace {
template <class Interface, class Desktop>
std::unique_ptr<Interface> MakeDesktop() {
    // The address of each instantiation is a template argument of a slot below, so the return type
    // has to be exactly a unique_ptr to the interface. The conversion from unique_ptr<Desktop>
    // compiles only while the desktop class derives publicly from that interface.
    return std::make_unique<Desktop>();
}
using SignInSlot = ServiceSlot<IGamesSignIn, &MakeDesktop<IGamesSignIn, DesktopGamesSignIn>>;
using PushSlot = ServiceSlot<IPushMessaging, &MakeDesktop<IPushMessaging, DesktopPushMessaging>>;
using SupportSlot = ServiceSlot<ISupportService, &MakeDesktop<ISupportService, DesktopSupportService>>;
using SocialSlot = ServiceSlot<ISocialNetwork, &MakeDesktop<ISocialNetwork, DesktopSocialNetwork>>;
using OffersSlot = ServiceSlot<ILiveOpsOffers, &MakeDesktop<ILiveOpsOffers, DesktopLiveOpsOffers>>;
}  // namespace

// Accessor and installer reach the same object only because both name the same slot alias; a new
// seam needs its alias and this pair together.
IGamesSignIn& GamesSignIn() { return SignInSlot::Get(); }
// Taking the unique_ptr by value makes the caller give up ownership, which then moves on into the
// slot.
void InstallGamesSignIn(std::unique_ptr<IGamesSignIn> service) { SignInSlot::Install(std::move(service)); }
IPushMessaging& PushMessaging() { return PushSlot::Get(); }
void InstallPushMessaging(std::unique_ptr<IPushMessaging> service) { PushSlot::Install(std::move(service)); }
ISupportService& SupportService() { return SupportSlot::Get(); }
void InstallSupportService(std::unique_ptr<ISupportService> service) { SupportSlot::Install(std::move(service)); }
ISocialNetwork& SocialNetwork() { return SocialSlot::Get(); }
void InstallSocialNetwork(std::unique_ptr<ISocialNetwork> service) { SocialSlot::Install(std::move(service)); }
ILiveOpsOffers& LiveOpsOffers() { return OffersSlot::Get(); }
void InstallLiveOpsOffers(std::unique_ptr<ILiveOpsOffers> service) { OffersSlot::Install(std::move(service)); }

}  // namespace platform
