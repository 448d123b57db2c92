/*
 * Builds the chat rows as templates, so that the chat can create a row by name. Each row gets a
 * coloured background, a helper component and a shared header, then its own parts: a text label,
 * or a progress bar with buttons. The builders store handles to the labels, bar and buttons in the
 * helper, which fills them in later when a message is shown. One flag tells the player's own rows
 * from those of others and mirrors the layout.
 */
#include "social/chat/ChatMessageTemplates.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PopupText.h"
#include "social/chat/LivesMessageHelper.h"
#include "social/chat/TextMessageHelper.h"
#include "social/network/ProfileImageGetter.h"
#include "social/tribes/TribeSelection.h"

namespace FernhollowChat {

namespace {

using engine::Color;
using engine::GameObject;

const Color kOthers = Color::FromRGBA8(70, 104, 160), kOwn = Color::FromRGBA8(92, 150, 96);
const Color kRequest = Color::FromRGBA8(112, 78, 160), kSoft = Color::FromRGBA8(200, 215, 240);

void Row(GameObject& root, Color colour) {
    // The background is 97.65 high, 6 less than kRowHeight, so a strip of the row's height stays
    // uncovered.
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(
        {ChatMessageTemplates::kRowWidth, ChatMessageTemplates::kRowHeight - 6});
    root.AddComponent<engine::Image>()->SetColor(colour);
}

// Picture, name and age of the message, on the side the sender sits.
void Header(GameObject& root, BaseChatMessageHelper& helper, bool own) {
    // One sign mirrors the header: the player's own picture sits at x 200 with the name at -20,
    // another sender's at -200 with the name at 20.
    const float side = own ? 1.f : -1.f;
    GameObject* picture = engine::DefaultControls::CreateImage(&root, "Avatar", {56, 56}, Color::FromRGBA8(150, 170, 210));
    engine::PlaceAt(picture, {0.5f, 0.5f}, {56, 56}, {side * 200, 8});
    helper.avatarImage = picture->AddComponent<ProfileImageGetter>()->handle<ProfileImageGetter>();
    GameObject* name = engine::DefaultControls::CreateText(&root, "PlayerName", "", 18, Color::White());
    engine::PlaceAt(name, {0.5f, 0.5f}, {260, 24}, {-side * 20, 32});
    auto* nameText = name->GetComponent<engine::Text>();
    nameText->SetRaycastTarget(false);
    helper.playerName = nameText->handle<engine::Text>();
    helper.timeSince = TribeViews::PlainLabel(&root, "TimeSince", 14, {120, 20}, {-side * 30, -38}, kSoft);
}

void TextRow(GameObject& root, bool own) {
    Row(root, own ? kOwn : kOthers);
    auto* helper = root.AddComponent<TextMessageHelper>();
    Header(root, *helper, own);
    helper->messageText = TribeViews::PlainLabel(&root, "MessageText", 18, {360, 46}, {own ? -30.f : 30.f, 0}, Color::White());
}

void RequestRow(GameObject& root, bool own) {
    Row(root, kRequest);
    auto* helper = root.AddComponent<LivesMessageHelper>();
    Header(root, *helper, own);
    GameObject* slider = engine::DefaultControls::CreateSlider(&root, "ProgressBar", {200, 18});
    engine::PlaceAt(slider, {0.5f, 0.5f}, {200, 18}, {own ? -40.f : -30.f, -6});
    auto* bar = slider->GetComponent<engine::Slider>();
    // The bar only displays the count, so the player must not be able to drag it.
    bar->SetInteractable(false);
    helper->progressBar = bar->handle<engine::Slider>();
    helper->helpCountTxt = TribeViews::PlainLabel(&root, "HelpCount", 16, {60, 22}, {own ? 100.f : 95.f, -6}, Color::White());
    GameObject* info = engine::DefaultControls::CreateButton(&root, "InfoButton", "i", {32, 32});
    engine::PlaceAt(info, {0.5f, 0.5f}, {32, 32}, {own ? -200.f : 200.f, -32});
    helper->btnInfo = info->GetComponent<engine::Button>()->handle<engine::Button>();
    // The player's own request gets no send button. The helper's handle stays empty then, which is
    // why LivesMessageHelper checks it before each use.
    if (!own) {
        GameObject* send = engine::DefaultControls::CreateButton(&root, "SendHelpButton", KLocalization::Get("send"), {90, 40});
        engine::PlaceAt(send, {0.5f, 0.5f}, {90, 40}, {190, 10});
        helper->sendHelpBtn = send->GetComponent<engine::Button>()->handle<engine::Button>();
    }
    GameObject* details = engine::CreatePlaced(&root, "Info", {0.5f, 0.5f}, {300, 30}, {0, -34});
    // The hint starts invisible through a zero scale in x and y while its object stays active.
    details->transform().SetLocalScale({0, 0, 1});
    auto hint = TribeViews::PlainLabel(details, "InfoText", 14, {300, 30}, {0, 0}, kSoft);
    if (auto* text = hint.get()) text->SetText(KLocalization::Get("tribe_help_info"));
    helper->animator = PopupText::DefaultAnimator(root, "ChatRequestRow");
}

void RegisterOnce(const char* name, void (*build)(GameObject&, bool), bool own) {
    // Skipping known names makes repeated calls of Register harmless.
    if (engine::Templates::Has(name)) return;
    // The builder runs later, when a row is created, so the function pointer and the flag are
    // captured by value.
    engine::Templates::Register(name, [build, own](GameObject& root) { build(root, own); });
}

}  // namespace

void ChatMessageTemplates::Register() {
    RegisterOnce(TextReceived, TextRow, false);
    RegisterOnce(TextSent, TextRow, true);
    RegisterOnce(OtherRequestedHelp, RequestRow, false);
    RegisterOnce(PlayerRequestedHelp, RequestRow, true);
}

}  // namespace FernhollowChat
