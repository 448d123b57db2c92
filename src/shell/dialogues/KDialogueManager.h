#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/PersistentMonoSingleton.h"

// The story dialogues between the game's characters: a box over the current scene with up to two
// speakers, one sentence at a time, advanced by OK or after a while. While one runs the popup
// manager holds popups back and ignores the back key; its end leads on by its type and index.
class KDialogueManager : public PersistentMonoSingleton<KDialogueManager> {
public:
    enum class DialogueType : int32_t { ArenaDialogue = 0, GardenDialogue = 1, StartMapDialogue = 2, EndMapDialogue = 3 };

    struct DialogueData {
        // The speaker: one of kPortraitNames, which are also the localisation keys of their names.
        std::string character;
        // Localisation key of the sentence.
        std::string sentence;

        template <class F>
        void JsonFields(F& f) {
            f.field("character", character);
            f.field("sentence", sentence);
        }
    };
    struct DialogueDataArray {
        std::vector<DialogueData> data;

        template <class F>
        void JsonFields(F& f) {
            f.field("data", data);
        }
    };

    // The speakers who have a portrait, in the order of allSprites.
    static constexpr std::array<const char*, 5> kPortraitNames = {"Liora", "Vadu", "Kyra", "Vizozud", "Rarev"};
    // The sentence that asks for the player's name: the name entry opens over the box.
    static constexpr const char* kEnterNameSentence = "dialogue1_sentence4";
    // How long the exit animation runs before the box goes.
    static constexpr float kExitAnimationSeconds = 0.4f;

    // The persistent manager, made once.
    static KDialogueManager* Ensure();

    // "arena", "garden", "start", "end".
    static const char* TypeWord(DialogueType type);
    // The resource of a dialogue: "Dialogues/dialogue_garden_3"; start dialogue 2 ends in "_ab"
    // when the player skips to the map.
    static std::string DialoguePath(int32_t index, DialogueType type);
    // Such a dialogue ships with the game.
    static bool CheckData(int32_t index, DialogueType type);
    // The text with the first occurrence of the localised "player" (any case) replaced by the
    // player's name; unchanged while the player has no name.
    static std::string PutPlayerName(const std::string& text);

    void StartDialogue(int32_t index, DialogueType type);
    // The box's OK: the next sentence, unless the name entry is open.
    void OkButtonClicked();
    void DisplayNextSequence();

    bool IsInDialogue() const { return isInDialogue; }
    // Starting a dialogue closes every popup but the loading popup; its end shows the top popup.
    void SetIsInDialogue(bool value);
    bool isAnyDialogueActive() const { return isInDialogue; }
    // The state of the one manager, false without one.
    static bool InDialogue() { return Instance() && Instance()->isInDialogue; }

    // The garden tutorial runs; the back key is ignored meanwhile.
    bool isGardenTutorialActive = false;

    // The parts of the box (made with the manager unless a scene gave its own).
    std::deque<DialogueData> sentences;
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Text> dialogueText;
    engine::Handle<engine::Text> character1NameText, character2NameText;
    engine::Handle<engine::GameObject> character1NameBackground, character2NameBackground;
    // The speaker slots; the portrait is the image on the slot's second child.
    engine::Handle<engine::GameObject> character1, character2;
    engine::Handle<engine::GameObject> dialogueBox;
    engine::Handle<engine::Animator> dialogueBoxAnimator;
    engine::Handle<engine::Button> okButton;

    std::string character1Name, character2Name;
    std::string currCharacter;
    int32_t indexOFDialogue = -1;
    bool playAnimation = true;
    std::array<engine::SpritePtr, kPortraitNames.size()> allSprites;
    int32_t testDialogIndex = 2;
    DialogueType diagType = DialogueType::StartMapDialogue;

    // The sentence text's size, and its size in garden dialogue 4 (the longest lines).
    static constexpr float kSentenceFontSize = 26;
    static constexpr float kSentenceHeight = 150;
    static constexpr float kLongSentenceFontSize = 35;
    static constexpr float kLongSentenceHeight = 200;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine();
    engine::Routine EndRoutine();
    engine::Routine AutoAdvance();
    // Reads the file; nothing when it does not hold a list of sentences.
    std::optional<DialogueDataArray> LoadDialogue() const;
    void ClearSlot(engine::GameObject* slot, engine::Text* name);
    void FillSlot(int slot, const std::string& name);
    void SwitchSpeaker(const std::string& speaker);
    void FollowUp(DialogueType type, int32_t index);
    void StopTimer();

    bool isInDialogue = false;
    engine::RoutineHandle timer_;
    engine::RoutineHandle starting_;
    uint64_t sceneLoadedToken_ = 0;
    bool subscribed_ = false;
};
