/*
 * Explains the coming tracking request and runs the opener's continuation when the player goes on.
 * RegisterTemplate builds the panel in phone units and leaves it inactive. OnShow stores the
 * continuation, connects the next button, recolours the tap lines, adjusts wrapping and picks the
 * text groups. ScaleAndPositionBackground comes last, fitting the panel to the screen's aspect
 * before making it visible.
 */
#include "shell/popups/PopupAllowTrackingTransparency.h"

#include <array>
#include <string>

#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

namespace {

// The tap line's colour in the texts' markup, and the one it shows in here.
constexpr std::string_view kTapColour = "93de2c";
constexpr std::string_view kShownColour = "19a831";
constexpr float kDesignToCanvas = 0.5f;

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: it would match at every position and the loop would
// not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The comparison is exact, so the codes have to arrive in capitals.
bool LanguageWithoutWrapping(const std::string& code) {
    return code == "CS" || code == "CH" || code == "KO" || code == "JA";
}

}  // namespace

// A 3:4 screen (0.75) gets the smaller panel and a button 80 units higher, a 9:16 screen (0.5625)
// the full size, and a 9:20.5 screen (about 0.44) the smaller panel with the button left low.
// Exactly 0.74 or 0.45 falls into the middle case.
PopupAllowTrackingTransparency::Layout PopupAllowTrackingTransparency::LayoutForAspect(float aspect) {
    if (aspect > 0.74f) return {{0, -500, 0}, 0.95f};
    if (aspect < 0.45f) return {{0, -580, 0}, 0.95f};
    return {{0, -580, 0}, 1.f};
}

void PopupAllowTrackingTransparency::RegisterTemplate() {
    engine::Templates::Register("PopupAllowTrackingTransparency", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupAllowTrackingTransparency>(root);
        PlainPopupPanel look;
        // The stock panel has no size of its own here and serves as the parent that carries the
        // scale.
        look.size = {0, 0};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // The panel is laid out in the phones' 1080 x 1920 units, which the layout's positions
        // are given in; the popup canvas is half that.
        engine::GameObject* design = parts.panel;
        design->SetName("Design");
        // The 1000 x 1560 panel below comes out as 500 x 780 on the canvas, before the layout's
        // own scale.
        design->transform().SetLocalScale({kDesignToCanvas, kDesignToCanvas, 1});
        engine::GameObject* panel =
            engine::DefaultControls::CreateImage(design, "PopupPortrait", {1000, 1560}, engine::Color::FromRGBA8(46, 52, 78));
        // Stays hidden until ScaleAndPositionBackground has placed it, so it does not appear at
        // the wrong size first.
        panel->SetActive(false);
        popup->popupPortrait = panel->handle();

        // Two groups of three lines, and the newer single group the current texts do not use.
        const std::array<const char*, 6> keys = {"att_split_title",  "att_split_text1", "att_split_pleasetap",
                                                 "att_split_title2", "att_split_text2", "att_split_pleasetap"};
        engine::GameObject* groups[3] = {};
        const char* groupNames[3] = {"AttTextRoot1P", "AttTextRoot2P", "AttTextRootNewP"};
        for (int g = 0; g < 3; ++g) {
            groups[g] = engine::GameObject::Create(groupNames[g], panel);
            auto* rt = groups[g]->AddComponent<engine::RectTransform>();
            rt->SetSizeDelta({900, 520});
            // The first and third groups share one place, which is why OnShow turns the third off.
            rt->SetAnchoredPosition({0, g == 1 ? -60.f : 460.f});
        }
        popup->AttTextRoot1P = groups[0]->handle();
        popup->AttTextRoot2P = groups[1]->handle();
        popup->AttTextRootNewP = groups[2]->handle();
        for (size_t i = 0; i < keys.size(); ++i) {
            // The index gives group and row: 4 is the second group's row 1, a 44 point text 200
            // high at y = 0. Rows sit at 170, 0 and -170. The order of the keys has to match,
            // since OnShow finds the tap lines by their positions 2 and 5.
            engine::GameObject* group = groups[i < 3 ? 0 : 1];
            const float size = i % 3 == 0 ? 64.f : 44.f;
            engine::GameObject* line =
                engine::DefaultControls::CreateText(group, "Text" + std::to_string(i), KLocalization::Get(keys[i]), size);
            auto* rt = line->GetComponent<engine::RectTransform>();
            rt->SetSizeDelta({880, i % 3 == 1 ? 200.f : 120.f});
            rt->SetAnchoredPosition({0, 170.f - static_cast<float>(i % 3) * 170.f});
            popup->textMeshProUGUIs.push_back(line->GetComponent<engine::Text>()->handle<engine::Text>());
        }
        engine::GameObject* next =
            engine::DefaultControls::CreateButton(panel, "ButtonNext", KLocalization::Get("att_next"), {440, 120});
        if (auto* label = next->FindChild("Text")) label->GetComponent<engine::Text>()->SetFontSize(48);
        popup->nextButtonPortrait = next->GetComponent<engine::Button>()->handle<engine::Button>();
        engine::GameObject* allow =
            engine::DefaultControls::CreateText(panel, "AllowText", KLocalization::Get("att_allow"), 40);
        auto* allowRt = allow->GetComponent<engine::RectTransform>();
        allowRt->SetSizeDelta({880, 100});
        allowRt->SetAnchoredPosition({0, -700});
        popup->allowTextPortrait = allow->GetComponent<engine::Text>()->handle<engine::Text>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupAllowTrackingTransparency::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) canvas->SetSortingLayerName("Popup");
    std::function<void()> action;
    // Without a continuation the method ends here, with the panel still inactive and the next
    // button not connected.
    if (!Extensions::TryGetElementAtIndex(params, 0, action)) return;
    continuation = std::move(action);
    // The continuation runs before Close, so the opener gets control while the popup is still up.
    // The handle turns a late click on a destroyed popup into nothing.
    if (auto* b = nextButtonPortrait.get())
        Extensions::SetListener(b->onClick, std::function<void()>([self = handle<PopupAllowTrackingTransparency>()] {
                                    PopupAllowTrackingTransparency* popup = self.get();
                                    if (!popup) return;
                                    if (popup->continuation) popup->continuation();
                                    popup->Close();
                                }));

    // Starts from the localized text, not the one on display, so showing the popup again gives the
    // same result. A text without the markup colour passes through unchanged.
    const std::string tap = ReplaceAll(KLocalization::Get("att_split_pleasetap"), kTapColour, kShownColour);
    for (size_t i : {size_t{2}, size_t{5}})
        if (i < textMeshProUGUIs.size())
            if (auto* t = textMeshProUGUIs[i].get()) t->SetText(tap);
    // These languages let long lines run past the text's box instead of breaking them.
    if (LanguageWithoutWrapping(KLocalization::activeLanguage())) {
        for (auto& handle : textMeshProUGUIs)
            if (auto* t = handle.get()) t->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
        if (auto* t = allowTextPortrait.get()) t->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
    }
    if (auto* o = AttTextRootNewP.get()) o->SetActive(false);
    if (auto* o = AttTextRoot1P.get()) o->SetActive(true);
    if (auto* o = AttTextRoot2P.get()) o->SetActive(true);
    ScaleAndPositionBackground();
}

// Runs the continuation without closing the popup, unlike the next button.
void PopupAllowTrackingTransparency::ShowAppTrackingRequest() {
    if (continuation) continuation();
}

void PopupAllowTrackingTransparency::ScaleAndPositionBackground() {
    const Layout layout = LayoutForAspect(CalculateAspect());
    // The button is a child of the panel, so its position is scaled along with it: -580 at 0.95
    // ends up at -551.
    if (auto* b = nextButtonPortrait.get()) b->gameObject().transform().SetLocalPosition(layout.nextButtonPosition);
    if (engine::GameObject* panel = popupPortrait.get()) {
        panel->transform().SetLocalScale({layout.panelScale, layout.panelScale, layout.panelScale});
        panel->SetActive(true);
    }
}
