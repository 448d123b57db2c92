/*
 * Runs story dialogues from start to follow-up. StartDialogue raises the in-dialogue flag and
 * starts StartRoutine, which loads the JSON, seats the first two speakers, shows the box and
 * queues the sentences. DisplayNextSequence then takes one sentence per call, from the OK button
 * or the AutoAdvance timer, and starts EndRoutine when the queue is empty. EndRoutine lowers the
 * flag, plays the exit and hands type and index to FollowUp. The routines share the members, so a
 * new start can overwrite diagType and indexOFDialogue while an old ending still waits.
 */
#include "shell/dialogues/KDialogueManager.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "analytics/KAnalyticsController.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/LegacyHandler.h"
#include "gameplay/KMetaData.h"
#include "garden/KSceneGarden.h"
#include "garden/PopupGetPotion.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/dialogues/DialogueBoxLayout.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"

using PopupType = KSingletonePopupController::PopupType;

namespace {

constexpr const char* kPortraitFolder = "Resources/Sprites/Portraits/";

// Ordinal, ASCII letters folded: the localised word and the sentence come from one table.
size_t FindIgnoringCase(const std::string& text, const std::string& word) {
    // An empty word must be refused here: std::search finds an empty pattern at position 0, and
    // PutPlayerName would then put the name in front of the text.
    if (word.empty() || word.size() > text.size()) return std::string::npos;
    auto same = [](char a, char b) {
        // std::tolower is undefined for negative values, which the bytes of non-ASCII UTF-8
        // letters can be where char is signed, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), same);
    return it == text.end() ? std::string::npos : static_cast<size_t>(it - text.begin());
}

engine::Image* PortraitOf(engine::GameObject* slot) {
    // The portrait is child 1, so a slot with fewer than two children has none and callers skip
    // the picture.
    if (!slot || slot->childCount() < 2) return nullptr;
    return slot->GetChild(1)->GetComponent<engine::Image>();
}

}  // namespace

KDialogueManager* KDialogueManager::Ensure() {
    if (KDialogueManager* live = Instance()) return live;
    engine::GameObject* object = engine::GameObject::Create("DialogueManager");
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<KDialogueManager>();
}

const char* KDialogueManager::TypeWord(DialogueType type) {
    switch (type) {
        case DialogueType::ArenaDialogue: return "arena";
        case DialogueType::GardenDialogue: return "garden";
        case DialogueType::StartMapDialogue: return "start";
        case DialogueType::EndMapDialogue: return "end";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

// CheckData and LoadDialogue both build their path here, so the existence test and the load follow
// the same naming. Start dialogue 2 gives "Dialogues/dialogue_start_2", or
// "Dialogues/dialogue_start_2_ab" when the map is skipped to.
std::string KDialogueManager::DialoguePath(int32_t index, DialogueType type) {
    std::string path = std::string("Dialogues/dialogue_") + TypeWord(type) + "_" + std::to_string(index);
    if (type == DialogueType::StartMapDialogue && index == 2 && KPlayer::ShouldSkipToMap()) path += "_ab";
    return path;
}

bool KDialogueManager::CheckData(int32_t index, DialogueType type) {
    return engine::Resources::Exists(DialoguePath(index, type));
}

std::string KDialogueManager::PutPlayerName(const std::string& text) {
    // A name that was never set and one that is empty are treated alike.
    const std::string& name = KPlayer::playerName.value_or("");
    if (name.empty()) return text;
    const std::string word = KLocalization::Get("player");
    const size_t at = FindIgnoringCase(text, word);
    if (at == std::string::npos) return text;
    std::string out = text;
    // With the word "player" and the name "Ann", "Hello Player!" matches at 6 and becomes "Hello
    // Ann!". A later occurrence stays as it is.
    out.replace(at, word.size(), name);
    return out;
}

void KDialogueManager::OnAwake() {
    // A box or sprite that is already set is kept; only what is lacking is made or loaded.
    if (!dialogueBox) DialogueBoxLayout::Build(*this);
    for (size_t i = 0; i < kPortraitNames.size(); ++i)
        if (!allSprites[i]) allSprites[i] = engine::Sprite::Load(std::string(kPortraitFolder) + kPortraitNames[i]);
    // The manager outlives scenes but their cameras do not, so the canvas is given the current
    // main camera after each load. The callback holds a handle instead of `this`, and does nothing
    // once the manager is gone.
    auto self = handle<KDialogueManager>();
    sceneLoadedToken_ = engine::SceneManager::AddSceneLoaded([self](const std::string&) {
        if (KDialogueManager* manager = self.get())
            if (engine::Canvas* c = manager->canvas.get()) c->SetWorldCamera(engine::Camera::main());
    });
    subscribed_ = true;
}

void KDialogueManager::OnDestroy() {
    // The flag shows that OnAwake ran and the token is real; a token of 0 alone would not tell.
    if (subscribed_) engine::SceneManager::RemoveSceneLoaded(sceneLoadedToken_);
    subscribed_ = false;
}

void KDialogueManager::SetIsInDialogue(bool value) {
    // The flag changes before the popup controller is called, so whoever asks IsInDialogue during
    // that call gets the new state. Without a controller only the flag changes.
    isInDialogue = value;
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    if (value)
        popups->HideAllPopups();
    else
        popups->ShowPopupFromTop();
}

void KDialogueManager::StartDialogue(int32_t index, DialogueType type) {
    SetIsInDialogue(true);
    diagType = type;
    indexOFDialogue = index;
    // The timer of a dialogue still running would otherwise advance the new one too early.
    StopTimer();
    // A start not yet past its first frame gives way to this one.
    starting_.Stop();
    if (CheckData(index, type)) {
        starting_ = StartCoroutine(StartRoutine());
        return;
    }
    engine::Log::Warning("Dialogue " + DialoguePath(index, type) + " does not exist");
    // A previous dialogue may have left its box on screen, so it is hidden here. FollowUp does not
    // run on this path; an end dialogue only gets its two flags set below.
    if (auto* box = dialogueBox.get()) box->SetActive(false);
    indexOFDialogue = -1;
    SetIsInDialogue(false);
    if (type == DialogueType::EndMapDialogue) {
        KSceneMap::decreaseCurrentMapPart = false;
        KPlayer::showDialogueStart = true;
    }
}

// A missing file, unreadable JSON and an empty list are each logged and come back as nullopt, so
// StartRoutine has a single failure to handle.
std::optional<KDialogueManager::DialogueDataArray> KDialogueManager::LoadDialogue() const {
    const std::string path = DialoguePath(indexOFDialogue, diagType);
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Dialogue " + path + ": " + text.error());
        return std::nullopt;
    }
    auto parsed = engine::JsonRecord::Parse<DialogueDataArray>(*text);
    if (!parsed) {
        engine::Log::Error("Dialogue " + path + " does not read: " + parsed.error());
        return std::nullopt;
    }
    // A dialogue with nothing to say would only flash the box.
    if (parsed->data.empty()) {
        engine::Log::Error("Dialogue " + path + " has no sentences");
        return std::nullopt;
    }
    // The explicit move takes the list out of the parse result, which a plain return of `*parsed`
    // would copy.
    return std::move(*parsed);
}

// Everything left from the dialogue before is cleared first, since the queue, the names and the
// slots live in members. The box stays hidden until both slots are filled, so it does not appear
// with old contents.
engine::Routine KDialogueManager::StartRoutine() {
    playAnimation = true;
    character1Name.clear();
    character2Name.clear();
    if (auto* box = dialogueBox.get()) box->SetActive(false);
    sentences.clear();
    // A slot nobody speaks from shows nothing of the dialogue before.
    ClearSlot(character1.get(), character1NameText.get());
    ClearSlot(character2.get(), character2NameText.get());

    std::optional<DialogueDataArray> dialogue = LoadDialogue();
    if (!dialogue) {
        // The box stays hidden: the dialogue ends at once and its follow-up runs.
        playAnimation = false;
        StartCoroutine(EndRoutine());
        co_return;
    }
    // A single sentence needs one speaker, so the second slot and its plate are switched off.
    const bool twoSlots = dialogue->data.size() > 1;
    if (auto* slot = character1.get()) slot->SetActive(true);
    if (auto* slot = character2.get()) slot->SetActive(twoSlots);
    if (auto* plate = character2NameBackground.get()) plate->SetActive(twoSlots);
    // The first entry names slot 1 and the first different speaker names slot 2. For Liora, Liora,
    // Vadu, Kyra that gives Liora and Vadu; Kyra gets a slot only when SwitchSpeaker reaches her
    // line. The name is copied before the entry is moved into the queue.
    for (DialogueData& entry : dialogue->data) {
        if (character1Name.empty() && sentences.empty())
            character1Name = entry.character;
        else if (character2Name.empty() && entry.character != character1Name)
            character2Name = entry.character;
        sentences.push_back(std::move(entry));
    }
    FillSlot(1, character1Name);
    currCharacter = character1Name;
    if (!character2Name.empty()) FillSlot(2, character2Name);

    if (auto* box = dialogueBox.get()) box->SetActive(true);
    const bool longLines = diagType == DialogueType::GardenDialogue && indexOFDialogue == 4;
    // Size and height are set in both cases, so the dialogue after garden dialogue 4 returns to
    // the normal values. The width is kept.
    if (auto* text = dialogueText.get()) {
        text->SetFontSize(longLines ? kLongSentenceFontSize : kSentenceFontSize);
        auto* rt = text->gameObject().GetComponent<engine::RectTransform>();
        if (rt) rt->SetSizeDelta({rt->sizeDelta().x, longLines ? kLongSentenceHeight : kSentenceHeight});
    }
    // The first sentence comes a frame after the box is switched on. Until then StartDialogue can
    // still cancel this routine through starting_.
    co_await engine::NextFrame();
    DisplayNextSequence();
}

void KDialogueManager::ClearSlot(engine::GameObject* slot, engine::Text* name) {
    // The image is disabled as well as emptied, so that no blank picture is drawn.
    if (engine::Image* portrait = PortraitOf(slot)) {
        portrait->SetSprite(nullptr);
        portrait->SetEnabled(false);
    }
    if (name) name->SetText("");
}

// Writes the name into the slot's member and refreshes portrait and plate. A speaker without a
// portrait gets a disabled image, but the plate still shows the localised name.
void KDialogueManager::FillSlot(int slot, const std::string& name) {
    engine::GameObject* object = slot == 1 ? character1.get() : character2.get();
    (slot == 1 ? character1Name : character2Name) = name;
    if (engine::Image* portrait = PortraitOf(object)) {
        engine::SpritePtr sprite;
        for (size_t i = 0; i < kPortraitNames.size(); ++i)
            if (name == kPortraitNames[i]) sprite = allSprites[i];
        portrait->SetSprite(sprite);
        portrait->SetEnabled(sprite != nullptr);
        if (sprite) portrait->SetNativeSize();
        engine::Transform& t = portrait->gameObject().transform();
        t.SetLocalPosition({0, 0, 0});
        engine::Vector3 scale = t.localScale();
        // Slot 2 is mirrored to face slot 1. The sign is assigned, not multiplied, so filling a
        // slot again does not flip it back. Liora gets -1 in slot 1 and 1 in slot 2, the others
        // the reverse.
        const float factor = slot == 1 ? 1.f : -1.f;
        // The heroine's picture looks the other way.
        scale.x = name == "Liora" ? -factor : factor;
        t.SetLocalScale(scale);
    }
    if (engine::Text* text = slot == 1 ? character1NameText.get() : character2NameText.get())
        text->SetText(KLocalization::Get(name));
}

void KDialogueManager::SwitchSpeaker(const std::string& speaker) {
    // A newcomer takes the slot of whoever is not speaking, so the last speaker stays visible.
    // With Liora in slot 1, Vadu in slot 2 and Vadu speaking last, Kyra replaces Liora. This must
    // be decided before currCharacter changes.
    if (speaker != character1Name && speaker != character2Name) {
        if (currCharacter == character2Name)
            character1Name = speaker;
        else
            character2Name = speaker;
    }
    currCharacter = speaker;
    engine::Animator* animator = dialogueBoxAnimator.get();
    if (speaker == character2Name) {
        FillSlot(2, speaker);
        if (auto* slot = character2.get()) slot->SetActive(true);
        if (animator) animator->Play("SetCharacter2Active", 1, 0);
    } else {
        FillSlot(1, speaker);
        if (animator) animator->Play("SetCharacter1Active", 1, 0);
    }
}

void KDialogueManager::StopTimer() {
    timer_.Stop();
    timer_ = {};
}

engine::Routine KDialogueManager::AutoAdvance() {
    co_await engine::WaitForSeconds(KGameSettings::dialogNextSentenceTime);
    // The handle is dropped first because DisplayNextSequence calls StopTimer, which would
    // otherwise stop the very routine that is making the call.
    timer_ = {};
    DisplayNextSequence();
}

void KDialogueManager::DisplayNextSequence() {
    // An OK click ends the running wait, so the next sentence gets its full time.
    StopTimer();
    if (sentences.empty()) {
        StartCoroutine(EndRoutine());
        return;
    }
    timer_ = StartCoroutine(AutoAdvance());
    // The entry is moved out before the pop, which destroys the queue's element; SwitchSpeaker and
    // the text below still need its strings.
    DialogueData entry = std::move(sentences.front());
    sentences.pop_front();
    SwitchSpeaker(entry.character);
    // SwitchSpeaker has already run, so the asking speaker is shown active although the text does
    // not change.
    if (entry.sentence == kEnterNameSentence) {
        // The dialogue waits for the name; the sentence before stays in the box.
        StopTimer();
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupNow(PopupType::PopupEnterName, {std::any{}}, true);
        return;
    }
    if (engine::Text* text = dialogueText.get()) text->SetText(PutPlayerName(KLocalization::Get(entry.sentence)));
}

void KDialogueManager::OkButtonClicked() {
    auto* popups = KSingletonePopupController::Instance();
    // This check guards the button only. AutoAdvance calls DisplayNextSequence directly, which is
    // why the timer is stopped when the name entry opens.
    if (popups && popups->popupStack.Contains(PopupType::PopupEnterName)) return;
    DisplayNextSequence();
}

engine::Routine KDialogueManager::EndRoutine() {
    // The flag falls before the exit animation, so a further OK during that wait starts a second
    // EndRoutine that leaves here, and the follow-up runs once.
    if (!isInDialogue) co_return;
    StopTimer();
    // Copies are taken because a dialogue started during the wait below overwrites both members.
    const DialogueType type = diagType;
    const int32_t index = indexOFDialogue;
    SetIsInDialogue(false);
    if (playAnimation) {
        if (auto* animator = dialogueBoxAnimator.get()) animator->Play("DialogueExitAnimation", 0, 0);
        co_await engine::WaitForSeconds(kExitAnimationSeconds);
    }
    // A dialogue started during the way out keeps the box.
    if (!isInDialogue) {
        if (auto* box = dialogueBox.get()) box->SetActive(false);
        indexOFDialogue = -1;
    }
    // In test mode the start dialogues run one after another: 2, then 3 and so on from the initial
    // testDialogIndex. The chain stops at the first index with no resource, as StartDialogue then
    // starts no routine.
    if (type == DialogueType::StartMapDialogue && KGameSettings::dialogTest) {
        StartDialogue(testDialogIndex++, DialogueType::StartMapDialogue);
    } else {
        FollowUp(type, index);
    }
    // Tests the copies, since the members may by now belong to the next dialogue.
    if (type == DialogueType::StartMapDialogue && index == 1)
        if (auto* analytics = KAnalyticsController::Instance()) analytics->EvFirstDialogEnd();
}

// Leads on from a finished dialogue. It gets type and index as arguments because EndRoutine may
// already have reset indexOFDialogue to -1. An index without a case of its own does nothing for
// arena and garden dialogues, while start and end dialogues act alike for every index.
void KDialogueManager::FollowUp(DialogueType type, int32_t index) {
    auto* popups = KSingletonePopupController::Instance();
    switch (type) {
        case DialogueType::ArenaDialogue: {
            if (index != 2 || !popups) return;
            const std::optional<KArenaData> arena = KArenaData::GetArenaDataFromDevice();
            if (!arena) return;
            for (size_t i = 0; i < arena->arenaLevels.size(); ++i) {
                const KArenaData::KArenaLevel& level = arena->arenaLevels[i];
                // The chest and its reward list may each be absent; a level counts only with a
                // score of at least 1 and a non-empty list.
                const bool unopened = level.treasureChest && level.treasureChest->rewardItems &&
                                      !level.treasureChest->rewardItems->empty();
                // Only the first comes up: the next finds a chest popup shown and leaves it.
                if (level.score >= 1 && unopened)
                    popups->ShowPopupNow(PopupType::PopupArenaChest, {static_cast<int32_t>(i)}, false);
            }
            return;
        }
        case DialogueType::GardenDialogue:
            if (index == 1) {
                KPlayer::AddPlayerPotions(1000, "GardenTutorial");
                if (popups)
                    popups->ShowPopupNow(PopupType::PopupGetPotion, {PopupGetPotion::CauseOfOpening::GARDEN}, false);
                isGardenTutorialActive = true;
            } else if (index == 2) {
                KSceneMap::showGardenButtonInfo = true;
                KSceneMap::showGardenButtonBar = true;
                KSceneGarden::Inst_DialogEndIndex2();
            } else if (index == 3 && !LegacyHandler::BlockGarden && popups) {
                popups->ShowPopupOver(PopupType::PopupMiniGardenGame, {int32_t{5}, true}, false);
            }
            return;
        case DialogueType::StartMapDialogue: {
            // The next level to play follows the number of scored ones, capped at the last: with
            // 20 levels, 7 scores give level 8 and 20 scores stay at 20.
            int32_t level = KPlayer::GetLevelScoresCount();
            if (level < KMetaData::GetNumberOfAllLevels()) ++level;
            KMetaData::CurrentLevel(level);
            if (KSceneMap* map = KSceneMap::instance.get()) map->CheckGoldVaultPopup();
            if (popups) popups->ShowPopupLater(PopupType::PopupLevelPlay, {level}, true);
            return;
        }
        case DialogueType::EndMapDialogue:
            // Both flags are set before the load is requested, so the home scene finds them in
            // place.
            KSceneMap::decreaseCurrentMapPart = false;
            KPlayer::showDialogueStart = true;
            KSceneLoading::LoadScene("HomescreenScene");
            return;
    }
}
