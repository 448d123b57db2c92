/*
 * Opens one popup, described by a text, over a plain backdrop. StartPopupShowcase parses the text
 * into `chosen`, makes the popup manager and loads the scene; Build then takes the title from
 * `chosen` and adds the component whose Start asks for the popup. `chosen` is the only link
 * between the request and the scene, so it must be set before the scene loads.
 */
#include "PopupShowcase.h"

#include "LevelStart.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/Engine.h"
#include "social/network/KSingletoneFacebook.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using PopupType = KSingletonePopupController::PopupType;

namespace {

constexpr const char* kSceneName = "PopupShowcase";

// Nothing unless the whole text is a number that fits 32 bits: "", "3a" and "9999999999" all give
// nothing.
std::optional<int32_t> Number(const std::string& text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Tries truth value, whole number, list and then text, and the std::any holds a bool, int32_t,
// vector of int32_t or string to match. A popup must ask for exactly that type. Only a bracketed
// list with a bad item fails.
std::optional<std::any> Parameter(const std::string& text) {
    if (text == "true" || text == "false") return std::any(text == "true");
    if (auto n = Number(text)) return std::any(*n);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::any(text);
    std::vector<int32_t> list;
    const std::string inner = text.substr(1, text.size() - 2);
    // For "1,2" the first pass reads 1 and moves to 2, the second reads 2 and moves to 4, past the
    // size of 3. A trailing comma leaves an empty item, which is refused, while "[]" skips the
    // loop and gives an empty list.
    for (size_t start = 0; !inner.empty() && start <= inner.size();) {
        const size_t comma = std::min(inner.find(',', start), inner.size());
        auto n = Number(inner.substr(start, comma - start));
        if (!n) return std::nullopt;
        list.push_back(*n);
        start = comma + 1;
    }
    return std::any(list);
}

PopupShowcaseRequest chosen;

// Opens the popup once the scene has had its first frame, as the scenes open theirs.
class ShowcaseOpener : public Component {
public:
    void Start() override {
        if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupNow(chosen.type, chosen.params);
    }
};

void Build(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    DefaultControls::CreatePanel(canvas, "Background", Color::FromRGBA8(52, 84, 120));
    GameObject* title = DefaultControls::CreateText(
        canvas, "Title", std::string(KSingletonePopupController::PopupTypeName(chosen.type)), 28, Color::White());
    auto* rt = title->GetComponent<RectTransform>();
    rt->SetAnchoredPosition({0, 430});
    rt->SetSizeDelta({500, 50});
    canvas->AddComponent<ShowcaseOpener>();
}

}  // namespace

std::optional<PopupShowcaseRequest> PopupShowcaseRequest::Parse(const std::string& spec) {
    const size_t colon = spec.find(':');
    const std::string name = spec.substr(0, colon);
    PopupShowcaseRequest request;
    for (int32_t t = 1; t < KSingletonePopupController::PopupTypeCount; ++t)
        if (KSingletonePopupController::PopupTypeName(static_cast<PopupType>(t)) == name)
            request.type = static_cast<PopupType>(t);
    // The type is still None when no name matched exactly, upper and lower case included.
    if (request.type == PopupType::None) return std::nullopt;
    if (colon == std::string::npos) return request;
    const std::string list = spec.substr(colon + 1);
    // "3;true" gives the number 3 and then true. With nothing after the colon the loop still runs
    // once and adds one empty text, whereas a spec without a colon has no parameters.
    for (size_t start = 0; start <= list.size();) {
        const size_t semicolon = std::min(list.find(';', start), list.size());
        auto parameter = Parameter(list.substr(start, semicolon - start));
        if (!parameter) return std::nullopt;
        request.params.push_back(std::move(*parameter));
        start = semicolon + 1;
    }
    return request;
}

bool StartPopupShowcase(const std::string& spec) {
    auto parsed = PopupShowcaseRequest::Parse(spec);
    if (!parsed) {
        std::fprintf(stderr, "marble: --popup needs a popup type and its parameters, such as PopupSpecialLevel:2\n");
        return false;
    }
    chosen = std::move(*parsed);
    // The manager has to exist before the scene's opener asks for it; without one the opener does
    // nothing.
    EnsurePopupManager();
    // A data folder whose desktop social-network session is held signs in, so that the popups
    // of friends have friends to show.
    KSingletoneFacebook::Instance().StartInit();
    SceneManager::Register(kSceneName, Build);
    SceneManager::LoadScene(kSceneName);
    return true;
}
