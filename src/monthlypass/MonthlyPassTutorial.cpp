/*
 * Builds the three tap targets of the pass's onboarding and turns a tap on each into notifier
 * messages. Build creates a mask and a button per step and Awake hides them all; an Activate
 * method later moves its pair to a position and shows it. Callers must add their listeners to
 * BannerClicked, FirstRewardClaimed or QuestsTabClicked before the matching Activate call, because
 * that call copies the event into the button's listener.
 */
#include "monthlypass/MonthlyPassTutorial.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MonthlyOnboardingCompleteMessage.h"
#include "foundation/messages/MonthlyPassBannerClickedInTutorialMessage.h"
#include "foundation/messages/MonthlyPassFirstRewardClaimedInTutorialMessage.h"
#include "foundation/messages/MonthlyPassQuestsTabClickedInTutorialMessage.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

namespace MonthlyPass::View {

namespace {

using Shape = engine::MaskCutout::Shape;

// Mask and button are checked apart, so either may be missing and the other is still shown.
void Step(engine::GameObject* mask, engine::Button* button, engine::Vector3 position) {
    // A popup made this frame is not laid out yet; placed before, the parts would move with it.
    engine::Canvas::ForceUpdateCanvases();
    if (mask) {
        mask->SetActive(true);
        mask->transform().SetPosition(position);
    }
    if (button) {
        button->gameObject().SetActive(true);
        button->transform().SetPosition(position);
    }
}

template <class Message>
void Post() {
    CustomEventSystem::Notifier::Instance().Notify(Message{});
}

}  // namespace

MonthlyPassTutorial& MonthlyPassTutorial::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("MonthlyPassTutorial", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<MonthlyPassTutorial>();
    // Pairs every object with the handle field it fills. A new step needs a row here and its
    // fields in the two lists in Awake.
    const struct {
        const char* mask;
        const char* button;
        engine::Vector2 size;
        engine::Handle<engine::GameObject>* maskField;
        engine::Handle<engine::Button>* buttonField;
    } steps[] = {
        {"BannerMask", "BannerButton", {320, 150}, &widget->bannerMask, &widget->bannerButton},
        {"FirstRewardMask",
         "FirstRewardButton",
         {160, 160},
         &widget->firstRewardMask,
         &widget->firstRewardButton},
        {"QuestsTabMask", "QuestsTabButton", {240, 100}, &widget->questsTabMask, &widget->questsTabButton},
    };
    for (const auto& s : steps) {
        *s.maskField = TutorialWidgetParts::Mask(object, s.mask, s.size, Shape::Rectangle)->handle();
        *s.buttonField = TutorialWidgetParts::Catcher(object, s.button, s.size)->handle<engine::Button>();
    }
    // Run by hand because the handles are filled only after AddComponent; an Awake run any earlier
    // would find them empty and hide nothing.
    widget->Awake();
    return *widget;
}

void MonthlyPassTutorial::Awake() {
    for (auto* mask : {&bannerMask, &firstRewardMask, &questsTabMask}) TutorialWidgetParts::Hide(mask->get());
    for (auto* button : {&bannerButton, &firstRewardButton, &questsTabButton})
        TutorialWidgetParts::Hide(button->get());
}

// The order of the two listeners differs by step: the banner posts before the popup hides,
// the other two hide it first.
void MonthlyPassTutorial::ActivateBannerTutorial(engine::Vector3 bannerPosition) {
    Step(bannerMask.get(), bannerButton.get(), bannerPosition);
    engine::Button* button = bannerButton.get();
    if (!button) return;
    // Posted first, the message makes a live banner run its click action, which queues the main
    // popup while the tutorial popup is still up.
    button->onClick.AddListener(Post<CustomEventSystem::MonthlyPassBannerClickedInTutorialMessage>);
    button->onClick.AddListener([listeners = BannerClicked] { listeners.Invoke(); });
}

void MonthlyPassTutorial::ActivateFirstRewardTutorial(engine::Vector3 firstRewardPosition) {
    Step(firstRewardMask.get(), firstRewardButton.get(), firstRewardPosition);
    engine::Button* button = firstRewardButton.get();
    if (!button) return;
    button->onClick.AddListener([listeners = FirstRewardClaimed] { listeners.Invoke(); });
    // One tap posts two messages in this order: the claim, then the end of the onboarding, on
    // which the controller marks the season as seen.
    button->onClick.AddListener([] {
        Post<CustomEventSystem::MonthlyPassFirstRewardClaimedInTutorialMessage>();
        Post<CustomEventSystem::MonthlyOnboardingCompleteMessage>();
    });
}

// The end of the onboarding is not posted here; the first reward step does that.
void MonthlyPassTutorial::ActivateQuestsTabTutorial(engine::Vector3 questsTabPosition) {
    Step(questsTabMask.get(), questsTabButton.get(), questsTabPosition);
    engine::Button* button = questsTabButton.get();
    if (!button) return;
    button->onClick.AddListener([listeners = QuestsTabClicked] { listeners.Invoke(); });
    button->onClick.AddListener(Post<CustomEventSystem::MonthlyPassQuestsTabClickedInTutorialMessage>);
}

}  // namespace MonthlyPass::View
