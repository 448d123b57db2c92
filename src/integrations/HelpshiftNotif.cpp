/*
 * Keeps a support badge in step with the unread count: OnEnable shows the count already known,
 * subscribes to msgsReceived and asks for a new one, and each notice makes the badge read
 * NoOfMessages again.
 */
#include "integrations/HelpshiftNotif.h"

#include "engine/GameObject.h"
#include "foundation/PlatformInfo.h"
#include "integrations/HelpshiftManager.h"

void HelpshiftNotif::OnEnable() {
    // The web build has no support SDK: no badge, and no manager woken to ask for a count.
    if (PlatformInfo::IsWebGLPlatform()) {
        ShowBadge(false);
        return;
    }
    HelpshiftManager* manager = HelpshiftManager::Instance();
    ShowBadge(manager && manager->NoOfMessages > 0);
    // Zero stands for "not subscribed", so a repeated OnEnable adds no second listener.
    if (subscription_ == 0) {
        engine::Handle<HelpshiftNotif> self = handle<HelpshiftNotif>();
        subscription_ = HelpshiftManager::msgsReceived.AddListener([self] {
            if (HelpshiftNotif* notif = self.get()) notif->ReceivedMsgs();
        });
    }
    // Comes after the subscription so that the answer finds a listener.
    if (manager && !PlatformInfo::IsEditor()) manager->RequestUnreadCount();
}

void HelpshiftNotif::OnDisable() {
    HelpshiftManager::msgsReceived.RemoveListener(subscription_);
    subscription_ = 0;
}

void HelpshiftNotif::ReceivedMsgs() {
    HelpshiftManager* manager = HelpshiftManager::Instance();
    ShowBadge(manager && manager->NoOfMessages > 0);
}

void HelpshiftNotif::ShowBadge(bool shown) {
    if (engine::GameObject* icon = notifIcon.get()) icon->SetActive(shown);
}
