/*
 * Builds the dialogue box in code under the manager's object and stores handles to its parts in
 * the manager, which drives them afterwards. Build makes the canvas first, then the dimmer, the
 * two portrait slots and the panel with its name plates, sentence and button. That order is also
 * the drawing order, so the panel covers the lower edge of the portraits. The box is left inactive
 * at the end, and a press on its button goes back to the manager.
 */
#include "shell/dialogues/DialogueBoxLayout.h"

#include <string>

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "foundation/KLocalization.h"
#include "shell/dialogues/KDialogueManager.h"

using namespace engine;

namespace {

// Canvas units of the 540 x 960 reference screen.
constexpr Vector2 kPanelSize{520, 250};
// With a height of 250 the panel spans from 25 to 275 units above the bottom edge.
constexpr float kPanelCentreY = 150;  // up from the bottom edge
constexpr Vector2 kSlotSize{250, 300};
// On a canvas 540 wide the slots cover 15 to 265 and 275 to 525, which leaves 10 units between the
// two speakers.
constexpr float kSlotCentreX = 140;  // in from the side
constexpr Vector2 kNamePlateSize{210, 50};

const Color kPanelColour = Color::FromRGBA8(250, 242, 224);
const Color kPanelRim = Color::FromRGBA8(120, 72, 40);
const Color kTextColour = Color::FromRGBA8(62, 40, 28);
// Indexed by the side given to NamePlate: 0 for the first character, 1 for the second.
const Color kPlateColours[2] = {Color::FromRGBA8(176, 64, 110), Color::FromRGBA8(58, 96, 170)};

// A rounded box with a darker rim, as one object (the rim behind, the face as its child).
GameObject* RimmedBox(GameObject* parent, const std::string& name, Vector2 size, Color face, Color rim) {
    GameObject* outer = DefaultControls::CreateImage(parent, name, size, rim);
    outer->GetComponent<Image>()->SetSprite(Sprite::RoundedBox(18));
    outer->GetComponent<Image>()->SetType(Image::Type::Sliced);
    // Ten units smaller in both directions, which leaves a rim of 5 all round. Callers add their
    // content to the outer box after this child, so it is drawn over the face.
    GameObject* inner = DefaultControls::CreateImage(outer, "Face", {size.x - 10, size.y - 10}, face);
    inner->GetComponent<Image>()->SetSprite(Sprite::RoundedBox(14));
    inner->GetComponent<Image>()->SetType(Image::Type::Sliced);
    return outer;
}

// A slot: its first child is the soft light behind the speaker, its second the portrait.
GameObject* Slot(GameObject* parent, const std::string& name, float x) {
    GameObject* slot = GameObject::Create(name, parent);
    slot->AddComponent<RectTransform>();
    slot->AddComponent<CanvasGroup>();
    // The sign of x picks the side: positive counts from the left edge, negative from the right.
    // The centre's height is 150 + 125 + 150 - 24 = 401, so the slot's foot at 251 reaches 24
    // units behind the panel's top edge.
    engine::PlaceAtKeepingPivot(slot, {x > 0 ? 0.f : 1.f, 0}, kSlotSize, {x, kPanelCentreY + kPanelSize.y * 0.5f + kSlotSize.y * 0.5f - 24});
    GameObject* glow = DefaultControls::CreateImage(slot, "Glow", {230, 230}, Color{1, 0.93f, 0.75f, 0.35f});
    glow->GetComponent<Image>()->SetSprite(Sprite::Disc());
    glow->GetComponent<RectTransform>()->SetAnchoredPosition({0, -10});
    GameObject* portrait = DefaultControls::CreateImage(slot, "Portrait", kSlotSize, Color::White());
    // Portraits of other proportions are fitted into the slot without being stretched.
    portrait->GetComponent<Image>()->SetPreserveAspect(true);
    return slot;
}

GameObject* NamePlate(GameObject* panel, const std::string& name, int side, Handle<Text>& text) {
    const float x = side == 0 ? -130.f : 130.f;
    GameObject* plate = RimmedBox(panel, name, kNamePlateSize, kPlateColours[side], Color::FromRGBA8(250, 230, 190));
    plate->AddComponent<CanvasGroup>();
    // Anchored to the panel's top edge, so half of the plate's 50 units stands above it. The plate
    // lies on the same side as its speaker's slot.
    engine::PlaceAtKeepingPivot(plate, {0.5f, 1}, kNamePlateSize, {x, 0});
    GameObject* label = DefaultControls::CreateText(plate, "Name", "", 26, Color::White());
    auto* rt = label->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    // The anchors span the whole plate, so the negative width means 16 less than the plate: 194
    // units, with 8 free at each end.
    rt->SetSizeDelta({-16, 0});
    auto* t = label->GetComponent<Text>();
    t->SetFontStyle(FontStyle::Bold);
    t->SetAlignment(TextAnchor::MiddleCenter);
    text = t->handle<Text>();
    return plate;
}

}  // namespace

// Meant to run once per manager: a further call would add a second canvas and point the manager's
// handles at the new parts.
void DialogueBoxLayout::Build(KDialogueManager& manager) {
    GameObject* canvasObject = GameObject::Create("DialogueCanvas", &manager.gameObject());
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetWorldCamera(Camera::main());
    canvas->SetPlaneDistance(2);
    // Over the scene and its HUD, under both popup canvases.
    canvas->SetSortingLayerName("Popup");
    canvas->SetSortingOrder(0);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    // Weighs width and height equally when the screen's shape differs from the reference. A 1080 x
    // 1920 screen has the same shape and scales by 2.
    scaler->matchWidthOrHeight = 0.5f;
    canvasObject->AddComponent<GraphicRaycaster>();
    manager.canvas = canvas->handle<Canvas>();

    GameObject* box = GameObject::Create("DialogueBox", canvasObject);
    box->AddComponent<RectTransform>()->Stretch();
    box->AddComponent<CanvasGroup>();
    manager.dialogueBox = box->handle();
    // The dimmed screen takes the taps meant for the scene beneath.
    DefaultControls::CreatePanel(box, "BlackFader", Color{0, 0, 0, 0.45f});

    manager.character1 = Slot(box, "Character1", kSlotCentreX)->handle();
    manager.character2 = Slot(box, "Character2", -kSlotCentreX)->handle();

    GameObject* panel = RimmedBox(box, "Panel", kPanelSize, kPanelColour, kPanelRim);
    engine::PlaceAtKeepingPivot(panel, {0.5f, 0}, kPanelSize, {0, kPanelCentreY});
    manager.character1NameBackground = NamePlate(panel, "Character1NameBackground", 0, manager.character1NameText)->handle();
    manager.character2NameBackground = NamePlate(panel, "Character2NameBackground", 1, manager.character2NameText)->handle();

    GameObject* sentence = DefaultControls::CreateText(panel, "Text", "", KDialogueManager::kSentenceFontSize, kTextColour);
    // Raised 8 units from the centre, away from the button in the lower corner.
    engine::PlaceAtKeepingPivot(sentence, {0.5f, 0.5f}, {470, KDialogueManager::kSentenceHeight}, {0, 8});
    auto* text = sentence->GetComponent<Text>();
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    manager.dialogueText = text->handle<Text>();

    GameObject* ok = DefaultControls::CreateButton(panel, "ButtonOk", KLocalization::Get("ok"), {130, 54});
    // The offset is to the button's centre, so its edges stay 17 units from the panel's right side
    // and 9 from its bottom.
    engine::PlaceAtKeepingPivot(ok, {1, 0}, {130, 54}, {-82, 36});
    auto* button = ok->GetComponent<Button>();
    // A handle, so that a click after the manager is gone finds null and is ignored.
    auto self = manager.handle<KDialogueManager>();
    button->onClick.AddListener([self] {
        if (KDialogueManager* m = self.get()) m->OkButtonClicked();
    });
    manager.okButton = button->handle<Button>();

    auto* animator = box->AddComponent<Animator>();
    // The manager gets the animator only if its timelines load. Otherwise its handle stays empty,
    // the error is logged and the rest of the box is still usable as built.
    if (animator->LoadController(kAnimatorController))
        manager.dialogueBoxAnimator = animator->handle<Animator>();
    else
        Log::Error(std::string("Dialogue box timelines ") + kAnimatorController + " are missing");
    // Only the box is hidden; the canvas around it stays active.
    box->SetActive(false);
}
