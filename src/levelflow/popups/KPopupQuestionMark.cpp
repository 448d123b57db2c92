/*
 * Builds and runs the card that reveals what stands behind a question mark on the map. One number,
 * passed to OnShow, selects the map button, the picture and the text. OnShow starts the opening
 * clip with the close button disabled; animation events then fill in the feature and enable the
 * button. A tap plays the closing clip, and OnEnding finishes the work and hides the card.
 */
#include "levelflow/popups/KPopupQuestionMark.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "foundation/KLocalization.h"
#include "map/hud/KMapButton.h"
#include "map/quests/KQuests.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::Color;
using engine::GameObject;

namespace {

// These numbers are compared with the popup's parameter, which is also the key into the map's
// buttonsMap. A further feature needs a number here, a picture in Build and a branch in
// CheckFeatureType.
constexpr int32_t kChakraPin = 6;
constexpr int32_t kGardenPin = 13;
constexpr int32_t kQuestsPin = 21;

GameObject* FeaturePicture(GameObject* panel, const std::string& name, Color colour) {
    GameObject* picture = engine::DefaultControls::CreateImage(panel, name, {140, 140}, colour);
    engine::PlaceAt(picture, {0.5f, 1}, {140, 140}, {0, -90});
    picture->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
    picture->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The pictures share one place below the title, so all start hidden and CheckFeatureType shows
    // the one that fits.
    picture->SetActive(false);
    return picture;
}

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupQuestionMark>(root);
    PlainPopupPanel look;
    look.size = {440, 420};
    look.colour = Color::FromRGBA8(60, 50, 110);
    look.lines = {{"Title", 40, -50}, {"TextRoot", 24, -300, 110}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    if (engine::Text* title = parts.lines[0].get()) title->SetText("?");
    // Stays without text until CheckFeatureType knows the feature.
    popup->textRoot = parts.lines[1];
    popup->ChakraLevel = FeaturePicture(parts.panel, "ChakraLevel", Color::FromRGBA8(120, 200, 250))->handle();
    popup->GardenLevel = FeaturePicture(parts.panel, "GardenLevel", Color::FromRGBA8(120, 210, 110))->handle();
    popup->QuestsLevel = FeaturePicture(parts.panel, "QuestsLevel", Color::FromRGBA8(250, 200, 70))->handle();
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    popup->animator = PopupText::DefaultAnimator(root, "PopupQuestionMark");
}

}  // namespace

void KPopupQuestionMark::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(KSingletonePopupController::PopupType::PopupQuestionMark)),
        Build);
}

void KPopupQuestionMark::Awake() {
    // The names must match the events in the clips. EnableCloseBtn matters most: OnShow disables
    // the close button, and this event is what enables it again.
    engine::AnimationEvents::Register(*this, "CheckFeatureType", std::function<void()>([this] { CheckFeatureType(); }));
    engine::AnimationEvents::Register(*this, "EnableCloseBtn", std::function<void()>([this] { EnableCloseBtn(); }));
    engine::AnimationEvents::Register(*this, "OnEnding", std::function<void()>([this] { OnEnding(); }));
}

void KPopupQuestionMark::OnShow(const Parameters& params) {
    if (engine::Animator* a = animator.get()) a->Play("PopupQuestionMark_in", -1, 0);
    if (engine::Button* close = closeButton.get()) {
        close->onClick.AddListener([self = handle<KPopupQuestionMark>()] {
            KPopupQuestionMark* popup = self.get();
            if (!popup) return;
            // A second tap would start the closing clip over again.
            if (engine::Button* b = popup->closeButton.get()) b->SetInteractable(false);
            if (engine::Animator* a = popup->animator.get())
                a->Play("PopupQuestionMark_out", -1, 0);
            else
                popup->OnEnding();
        });
        // The card cannot be closed before its opening has revealed the feature.
        close->SetInteractable(false);
    }
    Extensions::TryGetElementAtIndex(params, 0, featureParameter);
    // The mark disappears from the pin as soon as the card opens, not when it closes. Without a
    // map, or with a number that has no button, this step is skipped and the card still shows.
    if (KSceneMap* map = KSceneMap::instance.get()) {
        auto pin = map->buttonsMap.find(featureParameter);
        if (pin != map->buttonsMap.end())
            if (KMapButton* button = pin->second.get()) button->HideQuestionMark();
    }
}

void KPopupQuestionMark::CheckFeatureType() {
    engine::Handle<GameObject> panel;
    const char* key = nullptr;
    if (featureParameter == kChakraPin) {
        panel = ChakraLevel;
        key = "question_chakra";
    } else if (featureParameter == kGardenPin) {
        panel = GardenLevel;
        key = "question_garden";
    } else if (featureParameter == kQuestsPin) {
        panel = QuestsLevel;
        key = "question_quests";
    }
    // A number other than 6, 13 or 21 leaves the pictures hidden and the text as it was.
    if (!key) return;
    if (GameObject* shown = panel.get()) shown->SetActive(true);
    if (engine::Text* text = textRoot.get()) text->SetText(KLocalization::Get(key));
}

void KPopupQuestionMark::EnableCloseBtn() {
    if (engine::Button* close = closeButton.get()) close->SetInteractable(true);
}

void KPopupQuestionMark::OnEnding() {
    // The quest list is fetched once the quests card has ended and before it is hidden, so it is
    // in place when the player is back on the map.
    if (featureParameter == kQuestsPin) KPlayer::quests = KQuests::GetQuestList();
    Hide();
}

void KPopupQuestionMark::Hide() {
    // HidePopup is not told which popup is meant, so this card must ask only once, even if Hide is
    // called again after OnEnding.
    if (hidden_) return;
    hidden_ = true;
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}
