// The settings popup's template: the panel with its six views, top to bottom.
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/KLocalization.h"
#include "integrations/HelpshiftNotif.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/popups/SettingsClassicContentView.h"
#include "shell/popups/SettingsCommunityView.h"
#include "shell/popups/SettingsOtherView.h"
#include "shell/popups/SettingsPopup.h"
#include "shell/popups/SettingsSoundAndVibrationView.h"
#include "shell/popups/SettingsTopButtonsView.h"
#include "social/network/KSigninWithApple.h"
#include "shell/popups/SettingsUserIDView.h"
#include "shell/ui/CustomToggleButton.h"

using engine::Button;
using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

const Color kPanel = Color::FromRGBA8(46, 52, 78);
const Color kSection = Color::FromRGBA8(58, 66, 98);
const Color kLabel{0.9f, 0.92f, 1, 1};

// A child placed by its centre: `x` across from the parent's middle, `y` down from its top edge.
RectTransform* Place(GameObject* object, float x, float y) {
    // The object must already have a RectTransform; the result is used unchecked.
    auto* rt = object->GetComponent<RectTransform>();
    // Both anchors sit at the parent's top middle, so a negative y goes down: -35 in a band 70
    // high puts the child at half height.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

// One band of the column holding one view; its children are placed from the band's top. A band
// that its view hides leaves no gap.
GameObject* Section(GameObject* column, const std::string& name, float height) {
    GameObject* band = DefaultControls::CreateImage(column, name, {460, height}, kSection);
    // Only a starting position; the column's layout group stacks the bands.
    Place(band, 0, 0);
    return band;
}

GameObject* Column(GameObject* panel) {
    GameObject* column = GameObject::Create("Sections", panel);
    auto* rt = column->AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    // With its centre 420 below the panel's top and a height of 700, the column runs from 70 to
    // 770 down. In a panel 880 high, that leaves room for the title above and 110 for the level
    // buttons below.
    rt->SetSizeDelta({460, 700});
    rt->SetAnchoredPosition({0, -420});
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    // The six bands add up to 70 + 170 + 70 + 100 + 80 + 130 = 620, and five gaps of 12 make it
    // 680 of the 700 available. A taller band or a seventh one needs a taller column and panel.
    layout->spacing = 12;
    layout->childForceExpandWidth = false;
    // Without forced expansion the spare height stays at the bottom instead of being spread
    // between the bands, so they keep their distances when one of them is hidden.
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    return column;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& key, Vector2 size, float x,
                   float y, float fontSize = 20) {
    // `name` is the object's name in the hierarchy, while `key` is looked up in the localization
    // for the caption.
    GameObject* object = DefaultControls::CreateButton(parent, name, KLocalization::Get(key), size);
    Place(object, x, y);
    if (auto* label = object->GetComponentInChildren<engine::Text>()) label->SetFontSize(fontSize);
    return object->GetComponent<Button>();
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float x, float y,
                    Vector2 size, float fontSize = 22) {
    GameObject* object = DefaultControls::CreateText(parent, name, text, fontSize, kLabel);
    // The size grows around the centre, so setting it after the placement does not move the text.
    Place(object, x, y)->SetSizeDelta(size);
    return object->GetComponent<engine::Text>();
}

void TopButtons(GameObject* panel) {
    GameObject* band = Section(panel, "TopButtons", 70);
    auto* view = band->AddComponent<SettingsTopButtonsView>();
    // Buttons 200 wide at -112 and 112 leave 24 between them and end at 212 on either side, inside
    // the band's half width of 230.
    Button* name = MakeButton(band, "PlayerNameButton", "enter_name_title", {200, 50}, -112, -35);
    view->playerNameButton = name->handle<Button>();
    GameObject* indicator =
        DefaultControls::CreateImage(&name->gameObject(), "EnterNameIndicator", {18, 18}, Color::FromRGBA8(235, 70, 60));
    // Moves the mark from the button's centre to its top right corner; as a child of the button it
    // follows it.
    indicator->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    view->enterNameIndicator = indicator->handle();
    // The log-in button gets a root of its own, which the view switches on and off as a whole.
    GameObject* root = GameObject::Create("LogoutButtonRoot", band);
    // The RectTransform has to be added before Place, which looks it up.
    root->AddComponent<RectTransform>()->SetSizeDelta({200, 50});
    Place(root, 112, -35);
    view->logoutButtonRoot = root->handle();
    Button* logout = MakeButton(root, "LogoutButton", "save_progress", {200, 50}, 0, 0);
    // MakeButton has anchored the button to the root's top edge; with the anchors in the middle,
    // the same zero offset centres it in the root.
    logout->gameObject().GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    view->logoutButton = logout->handle<Button>();
    if (auto* caption = logout->gameObject().GetComponentInChildren<engine::Text>()) view->fbButtonText = caption->handle<engine::Text>();
    // Reaches from 190 to 230 and so overlaps the log-in button's place, but the view's Start
    // switches it off.
    Button* bug = MakeButton(band, "ReportABug", "report_a_bug", {40, 40}, 210, -35);
    view->reportABug = bug->handle<Button>();
    // The Apple sign-in button hides itself when it starts; it stays only where something shows it.
    if (engine::Templates::Has(KSigninWithApple::kTemplate))
        if (GameObject* apple = engine::Templates::Instantiate(KSigninWithApple::kTemplate, band)) Place(apple, 112, -35);
    // Enabled again now that its fields are filled: being enabled is what reads them.
    band->SetActive(false);
    band->SetActive(true);
}

void SoundAndVibration(GameObject* panel) {
    GameObject* band = Section(panel, "SoundAndVibration", 170);
    auto* view = band->AddComponent<SettingsSoundAndVibrationView>();
    // Each row ties an object name and a caption key to the view's handle that receives the
    // toggle, so a new switch needs a row here and a handle in the view.
    const struct {
        const char* name;
        const char* key;
        engine::Handle<CustomToggleButton> SettingsSoundAndVibrationView::*toggle;
    } rows[] = {{"Sound", "sound", &SettingsSoundAndVibrationView::soundToggle},
                {"Music", "music", &SettingsSoundAndVibrationView::musicToggle},
                {"Vibration", "vibration", &SettingsSoundAndVibrationView::vibrationToggle}};
    // The rows land at -30, -85 and -140; the last label, 40 high, ends at -160, within the band's
    // 170.
    float y = -30;
    for (const auto& row : rows) {
        Label(band, std::string(row.name) + "Label", KLocalization::Get(row.key), -80, y, {240, 40});
        GameObject* toggle = engine::Templates::Instantiate(CustomToggleButton::TemplateName, band);
        // If the toggle cannot be made, its handle stays empty and the view's Start passes over
        // it.
        if (toggle) {
            toggle->SetName(std::string(row.name) + "Toggle");
            Place(toggle, 140, y);
            view->*row.toggle = toggle->GetComponent<CustomToggleButton>()->handle<CustomToggleButton>();
        }
        // Stepped whether or not the toggle was made, so the later rows keep their places.
        y -= 55;
    }
}

void ClassicContent(GameObject* panel) {
    GameObject* band = Section(panel, "ClassicContent", 70);
    auto* view = band->AddComponent<SettingsClassicContentView>();
    // The root is the band that carries the view itself. When the view hides it, the bands below
    // move up by its 70 and one gap of 12.
    view->classicContentRoot = band->handle();
    view->gardenButton = MakeButton(band, "GardenButton", "settings_garden", {260, 50}, 0, -35)->handle<Button>();
    // Starts at 60, while the garden button reaches to 130, so the two overlap; the view's Start
    // hides this one, or the whole band inside a level.
    view->wildWonderButton =
        MakeButton(band, "WildWonderButton", "skin_map_icon_title_razoraviver", {180, 50}, 150, -35)->handle<Button>();
}

void Community(GameObject* panel) {
    GameObject* band = Section(panel, "Community", 100);
    auto* view = band->AddComponent<SettingsCommunityView>();
    Label(band, "CommunityTitle", KLocalization::Get("settings_community"), 0, -18, {440, 30}, 20);
    const struct {
        const char* name;
        const char* key;
        engine::Handle<Button> SettingsCommunityView::*button;
    } links[] = {{"SocialFacebookButton", "settings_facebook", &SettingsCommunityView::socialFacebookButton},
                 {"SocialInstagramButton", "settings_instagram", &SettingsCommunityView::socialInstagramButton},
                 {"SocialKumbaButton", "settings_kumba", &SettingsCommunityView::socialKumbaButton},
                 {"SocialGridoButton", "settings_grido", &SettingsCommunityView::socialGridoButton}};
    // Centres fall at -165, -55, 55 and 165. Buttons 104 wide in steps of 110 leave 6 between
    // them, and the row ends at 217 on either side, so a fifth link would not fit.
    float x = -165;
    for (const auto& link : links) {
        view->*link.button = MakeButton(band, link.name, link.key, {104, 46}, x, -65, 16)->handle<Button>();
        x += 110;
    }
}

void UserID(GameObject* panel) {
    GameObject* band = Section(panel, "UserID", 80);
    auto* view = band->AddComponent<SettingsUserIDView>();
    // The view gets its own band as the root, so hiding it closes the gap in the column as well.
    view->userIDRoot = band->handle();
    Button* copy = MakeButton(band, "UserIDCopyButton", "", {440, 66}, 0, -40, 18);
    view->userIDCopyButton = copy->handle<Button>();
    // The button's own caption doubles as the field for the ID, so a click on the text is a click
    // on the copy button.
    if (auto* text = copy->gameObject().GetComponentInChildren<engine::Text>()) view->userIDText = text->handle<engine::Text>();
}

// The unread-support-messages badge on the help button's top right corner.
void SupportBadge(GameObject* button) {
    GameObject* badge = DefaultControls::CreateImage(button, "SupportBadge", {30, 30}, Color::FromRGBA8(226, 60, 60));
    engine::PlaceAt(badge, {1, 1}, {30, 30}, {10, 8});
    auto* image = badge->GetComponent<engine::Image>();
    // A corner radius of 15 on a box of 30 rounds it into a disc.
    image->SetSprite(engine::Sprite::RoundedBox(15));
    // Neither the badge nor its mark takes pointer hits, so a click on them falls through to what
    // lies beneath.
    image->SetRaycastTarget(false);
    GameObject* mark = DefaultControls::CreateText(badge, "Mark", "!", 22, Color::White());
    engine::PlaceAt(mark, {0.5f, 0.5f}, {30, 30}, {0, 0});
    mark->GetComponent<engine::Text>()->SetRaycastTarget(false);
    badge->SetActive(false);
    // The notifier sits on the button and not on the badge: the badge starts inactive, and a
    // component on it would not run to switch it on.
    button->AddComponent<HelpshiftNotif>()->notifIcon = badge->handle();
}

void Other(GameObject* panel) {
    GameObject* band = Section(panel, "Other", 130);
    auto* view = band->AddComponent<SettingsOtherView>();
    // Two rows of two: buttons 210 wide at -112 and 112 leave 14 between them, and rows 50 high at
    // -35 and -95 leave 10.
    view->ppButton = MakeButton(band, "PrivacyPolicyButton", "privacy_policy", {210, 50}, -112, -35)->handle<Button>();
    view->tocButton = MakeButton(band, "TermsButton", "terms_and_conditions", {210, 50}, 112, -35)->handle<Button>();
    Button* help = MakeButton(band, "HelpAndSupportButton", "help_and_support", {210, 50}, -112, -95);
    view->helpAndSupport = help->handle<Button>();
    SupportBadge(&help->gameObject());
    view->deleteAccount = MakeButton(band, "DeleteAccountButton", "delete_my_data", {210, 50}, 112, -95)->handle<Button>();
}

}  // namespace

void SettingsPopup::RegisterTemplate() {
    // The sound band instantiates the toggle by its template name, so that template must exist
    // before this one is built; the check keeps it from being registered twice.
    if (!engine::Templates::Has(CustomToggleButton::TemplateName)) CustomToggleButton::RegisterTemplate();
    engine::Templates::Register("SettingsPopup", [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<SettingsPopup>(root);
        PlainPopupPanel look;
        look.size = {500, 880};
        look.colour = kPanel;
        look.lines = {{"Title", 34, -30, 50}};
        // No click actions here: SettingsPopup::OnShow adds them through the handles filled below.
        // Centred at -115 and 115, the two leave 30 between them.
        look.buttons = {{"ButtonOk", KLocalization::Get("ok"), -115, 200, nullptr},
                        {"QuitLevelButton", KLocalization::Get("quit_level"), 115, 200, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("settings"));
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<Button>()->handle<Button>();
        GameObject* column = Column(parts.panel);
        // The order of these calls is the order on screen, since the layout group stacks its
        // children in sequence.
        TopButtons(column);
        SoundAndVibration(column);
        ClassicContent(column);
        Community(column);
        UserID(column);
        Other(column);
        // The level-only pair, together under one root.
        GameObject* okQuit = GameObject::Create("OkQuitButtonsRoot", parts.panel);
        // Stretched over the whole panel, so the buttons moved into it keep their places: they
        // retain their local placement, and the new parent covers the same area as the old one.
        okQuit->AddComponent<RectTransform>()->Stretch();
        for (const auto& button : parts.buttons) button->gameObject().SetParent(okQuit, false);
        popup->okQuitButtonsRoot = okQuit->handle();
        // The indices follow look.buttons above; swapping the entries there would make OK leave
        // the level.
        popup->okPopupButton = parts.buttons[0];
        popup->quitLevelButton = parts.buttons[1];
    });
}
