// The pre-level booster tuning popup: its seven fields, saving into the game's settings, the
// info popup it opens and its closing, drawn off-screen over the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "devtools/DevTools.h"
#include "devtools/popups/KPopupPreLevelSettings.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Text.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KLevel.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "player/KPlayer.h"
#include "support/MapSceneFixture.h"
#include "support/PresentationFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// The names of the field objects below "Panel", which must match exactly. The order is the
// contract of this file: Texts and Type go by it, so in each list of seven texts 0 to 2 are the
// float settings, 3 and 4 the mine count's min and max, 5 and 6 the spacing's min and max.
const std::vector<std::string> kFields = {"RainBowRushradius",    "MinesPerLevel",  "ChakraCharge",
                                          "MinesOnStartCountMin", "MinesOnStartCountMax", "MinesSpacesMin",
                                          "MinesStartSpacesMax"};

// Builds a small world with an empty play scene and a popup controller, so that the real popup can
// be opened, clicked and drawn. The templates are registered before a popup is asked for, and the
// static settings are reset on both sides of each test because they outlive the fixture.
class PreLevelSettingsPopupTest : public testsupport::PresentationTest {
protected:
    PreLevelSettingsPopupTest() : PresentationTest(540, 960) {
        KGameSettings::ResetForTests();
        engine::SortingLayers::Define({"Default", "Popup"});
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        DevTools::RegisterPopupTemplates();
        app->world().RegisterScene("ScenePlay", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("ScenePlay");
        auto* object = engine::GameObject::Create("PopupController");
        // Keeps the controller, and with it the manager pointer, alive through the scene change
        // asked for above.
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<KSingletonePopupController>();
        recorder = &engine::Audio::InstallRecorder();
        Frames(2);
    }
    ~PreLevelSettingsPopupTest() override {
        KPopupPlaceholder::Uninstall();
        KGameSettings::ResetForTests();
    }

    // Opens the popup and waits until it can be clicked. Returns null when the popup on top is of
    // another kind, so callers assert the result first.
    KPopupPreLevelSettings* Open() {
        manager->ShowPopupNow(PopupType::PopupPreLevelSettings);
        Frames(30);  // the opening timeline ends
        return Top<KPopupPreLevelSettings>();
    }
    // The component of the topmost popup, or null when the stack is empty, the popup has no object
    // or the object has no such component.
    template <class T>
    T* Top() const {
        auto top = manager->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }
    PopupType TopType() const {
        auto top = manager->popupStack.Top();
        return top ? top->type : PopupType::None;
    }
    // Null for a field that is not there; Texts turns that into a readable mismatch and Type skips
    // it.
    engine::InputField* Field(KPopupPreLevelSettings* popup, const std::string& name) const {
        engine::GameObject* object = popup->gameObject().FindChild("Panel/" + name);
        return object ? object->GetComponent<engine::InputField>() : nullptr;
    }
    std::vector<std::string> Texts(KPopupPreLevelSettings* popup) const {
        std::vector<std::string> out;
        for (const std::string& name : kFields) {
            engine::InputField* field = Field(popup, name);
            out.push_back(field ? field->text() : "<missing>");
        }
        return out;
    }
    // Walks from the object up to its root and puts each parent's name in front, giving for
    // example "Root/Panel/Button". The input driver takes such a path to find what to click.
    static std::string PathOf(engine::GameObject* object) {
        std::string path;
        for (engine::GameObject* o = object; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
        return path;
    }
    // Takes one text for each name in kFields; a shorter list would be read past its end.
    void Type(KPopupPreLevelSettings* popup, const std::vector<std::string>& texts) {
        for (size_t i = 0; i < kFields.size(); ++i)
            if (engine::InputField* field = Field(popup, kFields[i])) field->SetText(texts[i]);
    }

    KSingletonePopupController* manager = nullptr;
    engine::AudioRecorder* recorder = nullptr;
};

TEST_F(PreLevelSettingsPopupTest, OpeningShowsTheSevenSettings) {
    // Set before opening, because the popup fills its fields then. The seven values all differ, so
    // two swapped fields would be noticed.
    KGameSettings::SetRadiusOfColorChangerPowerUp(2.5f);
    KGameSettings::SetMinesPerLevelPowerUp(0.75f);
    KGameSettings::SetChakraIncreasePowerUp(0.1f);
    KGameSettings::SetMinesStartCountMin(1);
    KGameSettings::SetMinesStartCountMax(5);
    KGameSettings::SetMinesStartSpaceMin(7);
    KGameSettings::SetMinesStartSpaceMax(9);
    KPopupPreLevelSettings* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Texts(popup), (std::vector<std::string>{"2.5", "0.75", "0.1", "1", "5", "7", "9"}));
}

TEST_F(PreLevelSettingsPopupTest, SaveStoresEachFieldAndShowsTheInfoPopup) {
    KPopupPreLevelSettings* popup = Open();
    ASSERT_NE(popup, nullptr);
    // One value has a comma as its decimal sign, to show that both notations are stored alike.
    Type(popup, {"3.25", "0,5", "0.125", "2", "4", "6", "8"});
    // Goes through the button rather than calling Save(), so its wiring is tested too.
    ASSERT_TRUE(driver->Click(PathOf(&popup->okPopupButton.get()->gameObject())));
    Frames(30);
    // The three floats are exact in binary, so plain equality is enough.
    EXPECT_EQ(KGameSettings::RadiusOfColorChangerPowerUp(), 3.25f);
    EXPECT_EQ(KGameSettings::MinesPerLevelPowerUp(), 0.5f);
    EXPECT_EQ(KGameSettings::ChakraIncreasePowerUp(), 0.125f);
    EXPECT_EQ(KGameSettings::MinesStartCountMin(), 2);
    EXPECT_EQ(KGameSettings::MinesStartCountMax(), 4);
    EXPECT_EQ(KGameSettings::MinesStartSpaceMin(), 6);
    EXPECT_EQ(KGameSettings::MinesStartSpaceMax(), 8);
    // Refreshed from the settings: the comma reads back with a point.
    EXPECT_EQ(Texts(popup), (std::vector<std::string>{"3.25", "0.5", "0.125", "2", "4", "6", "8"}));

    ASSERT_EQ(TopType(), PopupType::PopupInfo);
    auto* info = Top<KPopupInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title.get()->text(), "Sacuvano");
    EXPECT_EQ(info->info.get()->text(), "Sacuvano");
    // The kind BAD: the heroine's sad picture.
    ASSERT_NE(info->sadLiora, nullptr);
    EXPECT_EQ(info->infoImage.get()->sprite(), info->sadLiora);
    // The info popup lies on top and the settings popup stays open beneath it.
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupPreLevelSettings));
}

TEST_F(PreLevelSettingsPopupTest, FieldsThatDoNotReadLeaveTheirSettingsAndSavingUnchangedFieldsChangesNothing) {
    KPopupPreLevelSettings* popup = Open();
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> before = Texts(popup);
    const float radius = KGameSettings::RadiusOfColorChangerPowerUp();
    const int32_t countMin = KGameSettings::MinesStartCountMin();
    // Saving untouched fields must be harmless: each shown text has to read back to a value that
    // is shown the same way again.
    popup->Save();
    EXPECT_EQ(Texts(popup), before);
    EXPECT_EQ(TopType(), PopupType::PopupInfo);
    // Closes the info popup from the first save, so the second one starts with the settings popup
    // on top again.
    manager->HidePopup();
    Frames(2);

    // What the fields' filters let through and still is no number.
    Type(popup, {".", "-", "", "-", "", "3", "4"});
    popup->Save();
    EXPECT_EQ(KGameSettings::RadiusOfColorChangerPowerUp(), radius);
    EXPECT_EQ(KGameSettings::MinesStartCountMin(), countMin);
    EXPECT_EQ(KGameSettings::MinesStartSpaceMin(), 3);
    // After the save the fields show the settings again: the unreadable texts give way to the old
    // values, and just the last two differ.
    std::vector<std::string> after = before;
    after[5] = "3";
    after[6] = "4";
    EXPECT_EQ(Texts(popup), after);
}

// Spaces around a number, a sign and an exponent are accepted, while a second separator, a space
// inside, an overflow such as 1e400, and the words inf and nan are refused.
TEST(PreLevelSettingsParse, FloatsTakeAPointOrACommaAndNothingElse) {
    const struct {
        const char* text;
        bool reads;
        float value;
    } cases[] = {
        {"2.5", true, 2.5f}, {"0,75", true, 0.75f}, {" -1 ", true, -1}, {"+3", true, 3}, {"1e2", true, 100},
        {"", false, 0},      {"abc", false, 0},     {"1.2.3", false, 0}, {"1e400", false, 0}, {"inf", false, 0},
        {"nan", false, 0},   {"2,5,1", false, 0},   {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        // A mark that no case expects. A refused text must leave the caller's variable untouched,
        // which is how an unreadable field keeps its setting.
        float value = -99;
        EXPECT_EQ(KPopupPreLevelSettings::ParseFloat(c.text, value), c.reads) << c.text;
        EXPECT_EQ(value, c.reads ? c.value : -99) << c.text;
    }
}

TEST_F(PreLevelSettingsPopupTest, ASavedValueServesTheNextLevelAndARestartForgetsIt) {
    KPopupPreLevelSettings* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Min equals max for both the count and the spacing, so no choice is left in the result: three
    // mines, each 4 further on, give 4, 8 and 12.
    Type(popup, {"2", "1", "0.1", "3", "3", "4", "4"});
    popup->Save();
    // The mine field the next level places.
    EXPECT_EQ(KLevel::GeneratePreDefinedmines(), (std::vector<int32_t>{4, 8, 12}));
    KGameSettings::ResetForTests();  // what a fresh start begins from
    // Shows that the default is not 4, so the 4 above came from the save and the reset dropped it.
    EXPECT_NE(KGameSettings::MinesStartSpaceMin(), 4);
}

TEST_F(PreLevelSettingsPopupTest, CloseButtonPlaysItsSoundsAndClosingShowsTheNextSentence) {
    auto* dialogues = engine::GameObject::Create("Dialogues")->AddComponent<KDialogueManager>();
    dialogues->sentences.push_back({"Liora", "dialogue_a"});
    dialogues->sentences.push_back({"Liora", "dialogue_b"});
    KPopupPreLevelSettings* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Two members refer to the same button, so the one click below serves both.
    ASSERT_EQ(popup->closePopupButton.get(), popup->closeButton.get());
    ASSERT_TRUE(driver->Click(PathOf(&popup->closePopupButton.get()->gameObject())));
    Frames(40);  // the closing timeline ends
    const std::vector<std::string> played = recorder->Played();
    // Both sounds must have been played; their order is not checked.
    EXPECT_NE(std::find(played.begin(), played.end(), "FX/Sounds/PopupClose"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "FX/Sounds/Click1"), played.end());
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupPreLevelSettings));
    // Exactly one sentence is used up by the closing: "dialogue_a" has left the queue and
    // "dialogue_b" still waits.
    ASSERT_EQ(dialogues->sentences.size(), 1u);
    EXPECT_EQ(dialogues->sentences.front().sentence, "dialogue_b");
}

TEST_F(PreLevelSettingsPopupTest, IsDrawnOverTheTitle) {
    ASSERT_NE(Open(), nullptr);
    Draw();
    // The folder may not exist yet, and the screenshot is written into it.
    std::filesystem::create_directories("debug-render");
    EXPECT_TRUE(backend->SaveScreenshot("debug-render/pre-level-settings.png"));
    // The panel's colour beside the fields, a white field on it.
    EXPECT_TRUE(Near(PixelAt(60, 960 - 480), engine::Color32(40, 46, 70), 12));
    EXPECT_TRUE(Near(PixelAt(390, 960 - 480), engine::Color32(255, 255, 255), 12));
}

}  // namespace

namespace {

// Uses the map scene's own fixture, which brings its own popup controller; just the developer
// popups' templates have to be added before one is shown.
class PreLevelSettingsOnTheMapTest : public testsupport::MapSceneTestBase {
protected:
    PreLevelSettingsOnTheMapTest() { DevTools::RegisterPopupTemplates(); }
};

TEST_F(PreLevelSettingsOnTheMapTest, ClosingOnTheMapRefreshesTheNameIndicator) {
    // The test needs a player without a name, since the indicator is about entering one.
    KPlayer::playerName.reset();
    Arrive();
    ASSERT_NE(map, nullptr);
    // The map's art carries no indicator of its own yet.
    engine::GameObject* indicator = engine::GameObject::Create("EnterNameIndicator");
    map->enterNameIndicator = indicator->handle();
    // Brings the indicator to its hidden start state while there are no scores.
    map->ToggleEnterNameIndicator();
    EXPECT_FALSE(indicator->activeSelf()) << "no level scored yet";
    // Ten levels scored since the map last looked.
    std::map<int32_t, LevelStats> scores;
    for (int32_t level = 1; level <= 10; ++level) scores[level] = LevelStats(1000, 1);
    // Written straight into the player's data, so the map is not told and the indicator stays as
    // it was.
    KPlayer::levelScores = std::move(scores);
    popups->ShowPopupNow(PopupType::PopupPreLevelSettings);
    Frames(30);
    ASSERT_EQ(Top(), PopupType::PopupPreLevelSettings);
    // Still hidden with the popup open. This shows that neither the new scores nor the opening
    // refreshed it, so the change below must come from Hide().
    EXPECT_FALSE(indicator->activeSelf());
    popups->popupStack.Top()->popupObject.get()->GetComponent<KPopupPreLevelSettings>()->Hide();
    Frames(2);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupPreLevelSettings));
    EXPECT_TRUE(indicator->activeSelf());
}

}  // namespace
