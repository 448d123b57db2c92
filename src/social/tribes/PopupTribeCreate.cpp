/*
 * Runs one form for two jobs, founding a tribe and editing the player's own. OnShow picks the job
 * by comparing the given tribe with the controller's and fills the form; the steppers and the icon
 * choice then change the popup's own fields, and nothing reaches the server until OnCreatePressed.
 * A name check runs on each change and again at the press. A new tribe goes through PurchaseTribe,
 * while an edit is written into the controller's record and the opened tribe popup is reloaded.
 */
#include "social/tribes/PopupTribeCreate.h"

#include <any>

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "foundation/Extensions.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/PopupTribeIconSelect.h"
#include "social/tribes/TribeSelection.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesReferences.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using engine::Color;
using engine::GameObject;

// Makes a button placed from the top centre of its parent and returns a handle to it; callers give
// a size where the default is too small for the label.
engine::Handle<engine::Button> SmallButton(GameObject* parent, const char* name, const std::string& label,
                                           engine::Vector2 at, engine::Vector2 size = {56, 48}) {
    GameObject* object = engine::DefaultControls::CreateButton(parent, name, label, size);
    engine::PlaceAt(object, {0.5f, 1}, size, at);
    return object->GetComponent<engine::Button>()->handle<engine::Button>();
}

engine::Handle<engine::Text> Caption(GameObject* parent, const char* name, const std::string& text,
                                     engine::Vector2 at, engine::Vector2 size = {200, 34},
                                     float fontSize = 22) {
    GameObject* object = engine::DefaultControls::CreateText(parent, name, text, fontSize, Color::White());
    engine::PlaceAt(object, {0.5f, 1}, size, at);
    auto* label = object->GetComponent<engine::Text>();
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Captions take no pointer input, so they cannot block a control they overlap.
    label->SetRaycastTarget(false);
    return label->handle<engine::Text>();
}

// Makes an input field that holds at most limit characters.
engine::Handle<engine::InputField> Field(GameObject* parent, const char* name, const std::string& hint,
                                         int limit, engine::Vector2 at, engine::Vector2 size) {
    GameObject* object = engine::DefaultControls::CreateInputField(parent, name, hint, size);
    engine::PlaceAt(object, {0.5f, 1}, size, at);
    auto* field = object->GetComponent<engine::InputField>();
    field->SetCharacterLimit(limit);
    // The text may be another captain's: shown as written.
    if (engine::Text* text = field->textComponent()) text->SetSupportRichText(false);
    return field->handle<engine::InputField>();
}

}  // namespace

void PopupTribeCreate::RegisterTemplate() {
    // The build below instantiates the bubble, so its template has to be registered before.
    if (!engine::Templates::Has(TutorialBubble::TemplateName)) TutorialBubble::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeCreate>(root);
        PlainPopupPanel look;
        look.size = {500, 800};
        look.colour = Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -45, 50}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        GameObject* panel = parts.panel;
        popup->titleText = parts.lines[0];
        if (auto* t = popup->titleText.get()) t->SetSupportRichText(false);

        popup->iconImage =
            engine::DefaultControls::CreateImage(panel, "IconImage", {110, 110}, Color::White())
                ->GetComponent<engine::Image>()
                ->handle<engine::Image>();
        engine::PlaceAt(&popup->iconImage->gameObject(), {0.5f, 1}, {110, 110}, {0, -95});
        popup->changeIconButton = SmallButton(panel, "ChangeIconButton",
                                              KLocalization::Get("tribe_change_icon"), {0, -214}, {240, 44});

        Caption(panel, "NameCaption", KLocalization::Get("tribe_name"), {0, -266}, {420, 30}, 20);
        popup->nameInput = Field(panel, "NameInput", KLocalization::Get("tribe_name_hint"), kNameLimit,
                                 {0, -298}, {420, 50});
        popup->minimumCharacterAlert = Caption(panel, "MinimumCharacterAlert", "", {0, -350}, {420, 26}, 17);
        if (auto* t = popup->minimumCharacterAlert.get()) t->SetColor(Color::FromRGBA8(255, 170, 150));
        Caption(panel, "DescriptionCaption", KLocalization::Get("tribe_description"), {0, -384}, {420, 30},
                20);
        popup->descriptionInput =
            Field(panel, "DescriptionInput", KLocalization::Get("tribe_description_hint"), kDescriptionLimit,
                  {0, -416}, {420, 60});

        Caption(panel, "LevelCaption", KLocalization::Get("tribe_required_level"), {-110, -494}, {200, 30},
                20);
        popup->decrementLevelButton = SmallButton(panel, "DecrementLevelButton", "-", {-190, -530});
        popup->requiredLevelText = Caption(panel, "RequiredLevel", "", {-110, -530}, {90, 48}, 26);
        popup->incrementLevelButton = SmallButton(panel, "IncrementLevelButton", "+", {-30, -530});
        Caption(panel, "TypeCaption", KLocalization::Get("tribe_type"), {110, -494}, {200, 30}, 20);
        popup->decrementTypeButton = SmallButton(panel, "DecrementTypeButton", "<", {30, -530});
        popup->typeText = Caption(panel, "Type", "", {110, -530}, {100, 48}, 24);
        popup->incrementTypeButton = SmallButton(panel, "IncrementTypeButton", ">", {190, -530});

        GameObject* create = engine::DefaultControls::CreateButton(panel, "CreateButton", "", {220, 64});
        engine::PlaceAt(create, {0.5f, 0}, {220, 64}, {0, 70});
        // The label is white in both states: the button carries the colour.
        if (auto* face = create->GetComponent<engine::Image>()) face->SetColor(Color::FromRGBA8(76, 160, 90));
        popup->createButton = create->GetComponent<engine::Button>()->handle<engine::Button>();
        // The caption is created empty; OnShow writes "create" or "save" into it according to the
        // job.
        if (auto* label = create->GetComponentInChildren<engine::Text>())
            popup->createButtonText = label->handle<engine::Text>();

        GameObject* bubble = engine::Templates::Instantiate(TutorialBubble::TemplateName, panel);
        engine::PlaceAt(bubble, {0.5f, 1}, {260, 90}, {0, -352});
        auto* limit = bubble->GetComponent<TutorialBubble>();
        // The bubble serves here as a plain hint, so its own button is switched off.
        if (auto* b = limit->button.get()) b->gameObject().SetActive(false);
        popup->characterLimitPanel = limit->handle<TutorialBubble>();

        popup->closeButton =
            PopupText::CloseButton(*panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeCreate::Awake() {
    // An animation event named "Hide" ends the closing that Close begins.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

// A missing field counts as too short, so no name can pass without one. The length is measured as
// in CheckNameValidation, so the alert, the button and the press agree on the limit.
bool PopupTribeCreate::IsNameTooShort() const {
    const engine::InputField* field = nameInput.get();
    return !field || TribeViews::Utf16Length(field->text()) < TribeNameMinimumCharacters;
}

void PopupTribeCreate::Update() {
    if (engine::Text* alert = minimumCharacterAlert.get()) {
        const engine::InputField* field = nameInput.get();
        // Tested each frame: the alert appears once the player has left the field with too short a
        // name and goes away while the field has the focus.
        alert->gameObject().SetActive(field && !field->isFocused() && IsNameTooShort());
    }
}

void PopupTribeCreate::OnShow(const Parameters& params) {
    gameObject().transform().SetLocalPosition({0, 0, -100});
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (auto* b = closeButton.get())
        Extensions::SetListener(b->onClick, PlainPopupPanel::Call(*this, &PopupTribeCreate::Close));
    // Each showing starts again from level 25; editing replaces it with the tribe's own level
    // further down.
    requiredLevel = 25;
    engine::InputField* name = nameInput.get();
    engine::InputField* description = descriptionInput.get();
    // Listeners from an earlier showing may still be attached, so the fields are emptied without
    // raising them. The name check is run by hand below instead.
    if (name) name->SetTextWithoutNotify("");
    if (description) description->SetTextWithoutNotify("");
    if (name) name->ActivateInputField();

    // The pointer form of any_cast gives null, not an exception, when the parameter holds another
    // type. The listeners in the block below are attached just when a Team was passed, so a caller
    // founding a tribe has to pass one too.
    const Team* given = params.empty() ? nullptr : std::any_cast<Team>(&params[0]);
    if (given) {
        const Tribes& tribes = Tribes::Instance();
        // The id must be present, as two empty optionals would compare equal and turn founding
        // into editing.
        editing_ = tribes.MyTribe && tribes.MyTribe->id.has_value() && tribes.MyTribe->id == given->id;
        if (editing_) {
            if (auto* t = titleText.get()) t->SetText(KLocalization::Get("edit_tribe_cc"));
            if (auto* t = createButtonText.get()) t->SetText(KLocalization::Get("save"));
            if (name) name->SetTextWithoutNotify(given->name.value_or(""));
            if (description) description->SetTextWithoutNotify(given->description.value_or(""));
            // The level, type and icon are taken over into the popup's fields, so saving without
            // touching them writes the same values back.
            requiredLevel = given->requiredLevel;
            tribeType = given->type;
            tribeIcon = given->iconId;
        } else {
            if (auto* t = titleText.get()) t->SetText(KLocalization::Get("create_tribe_cc"));
            if (auto* t = createButtonText.get()) t->SetText(KLocalization::Get("create"));
        }
        if (auto* b = createButton.get())
            Extensions::SetListener(b->onClick,
                                    PlainPopupPanel::Call(*this, &PopupTribeCreate::OnCreatePressed));
        if (auto* image = iconImage.get())
            image->SetSprite(Tribes::References().GetTribeIconWithBackground(given->iconId));
        if (auto* b = changeIconButton.get())
            Extensions::SetListener(
                b->onClick, std::function<void()>([self = handle<PopupTribeCreate>()] {
                    // Declared as SaveCallback and not as a bare lambda, because std::any keeps
                    // the exact type it is given and the cast on the other side has to name it.
                    PopupTribeIconSelect::SaveCallback chosen = [self](int32_t index) {
                        PopupTribeCreate* popup = self.get();
                        if (!popup) return;
                        // The choice is kept in the popup and sent with the rest of the form;
                        // closing the form without saving drops it.
                        popup->tribeIcon = index;
                        if (auto* image = popup->iconImage.get())
                            image->SetSprite(Tribes::References().GetTribeIconWithBackground(index));
                    };
                    if (auto* popups = KSingletonePopupController::Instance())
                        popups->ShowPopupOver(PopupType::PopupTribesIconSelect, {chosen}, true);
                }));
        // Builds the listeners for the four stepper buttons from a method and a direction. The
        // popup is looked up through its handle at each press.
        const auto step = [this](void (PopupTribeCreate::*member)(int), int direction) {
            return std::function<void()>([self = handle<PopupTribeCreate>(), member, direction] {
                if (PopupTribeCreate* popup = self.get()) (popup->*member)(direction);
            });
        };
        if (auto* b = incrementLevelButton.get())
            Extensions::SetListener(b->onClick, step(&PopupTribeCreate::SetLevel, -1));
        if (auto* b = decrementLevelButton.get())
            Extensions::SetListener(b->onClick, step(&PopupTribeCreate::SetLevel, 1));
        if (auto* b = incrementTypeButton.get())
            Extensions::SetListener(b->onClick, step(&PopupTribeCreate::SetType, -1));
        if (auto* b = decrementTypeButton.get())
            Extensions::SetListener(b->onClick, step(&PopupTribeCreate::SetType, 1));
    }
    // Written after the branch above, so the labels show the values that were finally chosen.
    if (auto* t = requiredLevelText.get()) t->SetText(std::to_string(requiredLevel));
    if (auto* t = typeText.get()) t->SetText(TribeViews::TypeText(tribeType));
    if (name) {
        // The text was set without notification, so the check is called once here to bring the
        // create button into line with the starting name.
        CheckNameValidation(name->text());
        Extensions::SetListener(name->onValueChanged,
                                std::function<void(const std::string&)>(
                                    [self = handle<PopupTribeCreate>()](const std::string& text) {
                                        if (PopupTribeCreate* popup = self.get())
                                            popup->CheckNameValidation(text);
                                    }));
    }
    if (description)
        Extensions::SetListener(
            description->onValueChanged,
            std::function<void(const std::string&)>([self = handle<PopupTribeCreate>()](const std::string&) {
                // The description has no minimum length; a change to it just dismisses the bubble.
                if (PopupTribeCreate* popup = self.get()) popup->ResetTutorialBubble();
            }));
    // The line under the name field and the bubble show the same text.
    const std::string alert = TribeViews::MinimumNameText();
    if (auto* t = minimumCharacterAlert.get()) t->SetText(alert);
    if (TutorialBubble* bubble = characterLimitPanel.get())
        if (auto* t = bubble->text.get()) t->SetText(alert);
}

void PopupTribeCreate::SetCreateEnabled(bool enabled) {
    if (auto* b = createButton.get()) b->SetInteractable(enabled);
    // The caption fades to half opacity along with the disabled button.
    if (auto* t = createButtonText.get()) t->SetColor({1, 1, 1, enabled ? 1.0f : 0.5f});
}

void PopupTribeCreate::CheckNameValidation(const std::string& text) {
    // A name of exactly the minimum length passes, the reverse of the < in IsNameTooShort. Blanks
    // at the ends still count here; OnCreatePressed trims them.
    SetCreateEnabled(TribeViews::Utf16Length(text) >= TribeNameMinimumCharacters);
    ResetTutorialBubble();
}

void PopupTribeCreate::SetLevel(int direction) {
    // The step and the limits are left to SteppedLevel. Just the field and its label change here.
    requiredLevel = TribeViews::SteppedLevel(requiredLevel, direction);
    if (auto* t = requiredLevelText.get()) t->SetText(std::to_string(requiredLevel));
}

void PopupTribeCreate::SetType(int direction) {
    // SteppedType decides which type comes next; the choice waits in the field until the form is
    // sent.
    tribeType = TribeViews::SteppedType(tribeType, direction);
    if (auto* t = typeText.get()) t->SetText(TribeViews::TypeText(tribeType));
}

// Checks the connection, trims and checks the name, then founds or saves. Each early return leaves
// the form open with what was typed.
void PopupTribeCreate::OnCreatePressed() {
    if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
    engine::InputField* name = nameInput.get();
    if (!name) return;
    // Trimmed before the length is tested: a name padded with blanks can enable the button and
    // still be too short without them.
    name->SetText(TribeViews::TrimBlanks(name->text()));
    if (IsNameTooShort()) {
        if (TutorialBubble* bubble = characterLimitPanel.get()) bubble->ShowTimedBubble(3, 2);
        return;
    }
    // A new tribe is sent off without waiting for the answer, and the form goes at once, with no
    // out clip.
    if (!editing_) {
        PurchaseTribe();
        Hide();
        return;
    }
    Tribes& tribes = Tribes::Instance();
    // The player may have left the tribe, or been put out, while the form was open; then there is
    // no record to save into.
    if (!tribes.MyTribe) return;
    // The controller's record itself carries the edit, also when the server refuses it.
    TribeViews::WriteForm(*tribes.MyTribe, name->text(), descriptionInput ? descriptionInput->text() : std::string(),
                          tribeType, requiredLevel, tribeIcon);
    tribes.UpdateTribe(*tribes.MyTribe);
    // Runs after the record is written, so the reopened popup reads the new values.
    RefreshTribeInfo();
    Close();
}

// Fills a fresh Team from the form and hands it to the controller. A missing field gives an empty
// string.
void PopupTribeCreate::PurchaseTribe() {
    Team team;
    TribeViews::WriteForm(team, nameInput ? nameInput->text() : std::string(),
                          descriptionInput ? descriptionInput->text() : std::string(), tribeType, requiredLevel, tribeIcon);
    Tribes::Instance().CreateNewTribe(team);
}

void PopupTribeCreate::RefreshTribeInfo() {
    auto* popups = KSingletonePopupController::Instance();
    // Does nothing unless the tribe popup is on the stack, so saving does not open one that was
    // not there.
    if (!popups || !popups->popupStack.Contains(PopupType::PopupMyTribeInfo)) return;
    // Closing and reopening makes its OnShow run again, which sets the card from MyTribe and
    // fetches the members.
    popups->ClosePopupByType(PopupType::PopupMyTribeInfo);
    popups->ShowPopupOver(PopupType::PopupMyTribeInfo, {}, true);
}

void PopupTribeCreate::ResetTutorialBubble() {
    TutorialBubble* bubble = characterLimitPanel.get();
    // Called on each change of either text, so a bubble that is hidden or already closing is left
    // alone; otherwise further typing would start the closing anew.
    if (bubble && bubble->gameObject().activeSelf() && !bubble->IsClosing()) bubble->CloseTimedBubble();
}

void PopupTribeCreate::Close() {
    // The form stays on screen while the out clip plays, and a second press on the button must not
    // send it again. The name check in the next OnShow sets the button's state afresh.
    SetCreateEnabled(false);
    PopupBase::PlaySound("PopupClose");
    // Without an animator there is no clip to raise the "Hide" event, so the popup is hidden
    // directly.
    if (auto* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void PopupTribeCreate::Hide() {
    // The type has to be the one the popup was opened under; PopupTribeAbout opens this form as
    // PopupTribesCreate.
    if (auto* manager = KSingletonePopupController::Instance())
        manager->ClosePopupByType(PopupType::PopupTribesCreate);
}
