/*
 * Turns a word and a number into a dialogue type and index, then loads a plain backdrop scene
 * whose canvas carries a component that starts that dialogue. The scene builder receives nothing
 * but the scene, so the choice travels through a file-level variable and has to be stored before
 * the scene is loaded.
 */
#include "DialogueStart.h"

#include "LevelStart.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "engine/Engine.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "shell/dialogues/KDialogueManager.h"

using namespace engine;
using Type = KDialogueManager::DialogueType;

namespace {

constexpr const char* kSceneName = "DialogueShowcase";

struct Which {
    Type type = Type::StartMapDialogue;
    int32_t index = 1;
};

// The number is optional: "garden" keeps the default index and means garden 1. After a colon it
// must parse to its last character, so "garden:" and "garden:3x" are both refused.
std::optional<Which> Parse(const std::string& text) {
    const size_t colon = text.find(':');
    // Without a colon, find gives npos and substr takes the whole text as the word.
    const std::string word = text.substr(0, colon);
    Which which;
    bool known = false;
    for (Type type : {Type::ArenaDialogue, Type::GardenDialogue, Type::StartMapDialogue, Type::EndMapDialogue})
        if (word == KDialogueManager::TypeWord(type)) which.type = type, known = true;
    if (!known) return std::nullopt;
    if (colon == std::string::npos) return which;
    const std::string number = text.substr(colon + 1);
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), which.index);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return which;
}

// Written by StartDialogueShowcase and read in the starter's Start, which runs later.
Which chosen;

// Plays the dialogue once the scene has had its first frame, as the scenes start theirs.
class ShowcaseStarter : public Component {
public:
    void Start() override { KDialogueManager::Ensure()->StartDialogue(chosen.index, chosen.type); }
};

void Build(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    DefaultControls::CreatePanel(canvas, "Background", Color::FromRGBA8(64, 120, 92));
    GameObject* title = DefaultControls::CreateText(canvas, "Title", "Story dialogue", 36, Color::White());
    auto* rt = title->GetComponent<RectTransform>();
    rt->SetAnchoredPosition({0, 400});
    rt->SetSizeDelta({460, 60});
    canvas->AddComponent<ShowcaseStarter>();
}

}  // namespace

bool StartDialogueShowcase(const std::string& which) {
    auto parsed = Parse(which);
    if (!parsed) {
        std::fprintf(stderr, "marble: --dialogue needs arena, garden, start or end and a number, such as start:1\n");
        return false;
    }
    chosen = *parsed;
    EnsurePopupManager();
    SceneManager::Register(kSceneName, Build);
    SceneManager::LoadScene(kSceneName);
    return true;
}
