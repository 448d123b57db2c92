#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BaseQuestData;
class ScavangerHunt;

// The scavenger hunt's strip inside the level popups: the active task and its progress, what
// picking a task means, or that nothing is left to gain. It removes itself whenever no hunt is
// being played.
class CommonPopupDecoration : public engine::Component {
public:
    enum class Host { LevelPlay, LevelComplete, LevelRewind };

    Host host = Host::LevelPlay;
    engine::Handle<engine::Button> infoButton;
    engine::Handle<engine::GameObject> textRoot;
    engine::Handle<engine::GameObject> noTaskRoot;
    engine::Handle<engine::Text> noTaskText;
    engine::Handle<engine::Button> noTaskPlayButton;
    engine::Handle<engine::GameObject> grindRoot;
    engine::Handle<engine::GameObject> progressRoot;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::Image> progressBar;
    engine::Handle<engine::GameObject> root;

    void Start() override;

    // The "no task" message of the skin, its picture marker turned into the text's sprite.
    static std::string NoTaskMessage();

    // The strip under `parent`, all of its parts hidden until it starts.
    static CommonPopupDecoration* Build(engine::GameObject& parent, Host host, engine::Vector2 position);

private:
    void ShowInLevelPlay(const ScavangerHunt& hunt, const BaseQuestData* quest);
    void ShowInLevelComplete(const ScavangerHunt& hunt, const BaseQuestData* quest);
    void ShowInLevelRewind(const ScavangerHunt& hunt, const BaseQuestData* quest);
    void ShowProgress(const BaseQuestData& quest, const std::string& text, int32_t done);
    void OpenTutorial();
    void PlayWithoutTask();
    void RemoveSelf();
};
