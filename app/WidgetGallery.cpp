/*
 * Fills one canvas with working shell widgets fed by fixed sample values. StartWidgetGallery
 * registers the widget templates, then Build as the scene's builder, and loads the scene last,
 * because Build creates several widgets by template name. Two small components supply sample
 * rewards to the preview bubbles, and button clicks reach both sides through handles. Widgets
 * assembled by hand stay inactive until their components are in place. Where a template gives no
 * object, that widget is skipped and building goes on.
 */
#include "WidgetGallery.h"

#include "LevelStart.h"

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/quests/ItemPreviewerDualGrid.h"
#include "shell/popups/ChestBase.h"
#include "shell/popups/ItemPreviewer.h"
#include "shell/ui/CustomToggleButton.h"
#include "shell/ui/FlipCounter.h"
#include "shell/ui/ProgressBar.h"
#include "shell/ui/Tooltip.h"
#include "shell/ui/TutorialBubble.h"
#include "shell/ui/UITabButton.h"

using namespace engine;

namespace {

// Both the registration and the load use this constant, so the two names cannot drift apart.
constexpr const char* kSceneName = "WidgetGallery";

// The gallery's chest: what it gives is shown by the preview bubble.
class GalleryChest : public Component, public IRewardPreviewable {
public:
    // Set by Build. The chest's click listener asks it for the bubble on each tap and does nothing
    // when it gives null.
    Handle<ItemPreviewer> previewer;
    Transform* Point() override { return &transform(); }
    std::vector<Reward> Rewards() override {
        std::vector<Reward> r(3);
        r[0].type = RewardType::gold, r[0].amount = 250;
        r[1].type = RewardType::life, r[1].amount = 3;
        r[2].type = RewardType::thunderbolt, r[2].amount = 1;
        return r;
    }
    // Opening and closing are passed on to the ChestBase on the same object, looked up anew on
    // each call. Without one, both calls do nothing.
    void PreviewOpen() override {
        if (auto* c = GetChest()) c->Open();
    }
    void PreviewClose() override {
        if (auto* c = GetChest()) c->Close();
    }

private:
    ChestBase* GetChest() const { return gameObject().GetComponent<ChestBase>(); }
};

// A hunt task's rewards: more than three, so its bubble uses both rows.
class GalleryTaskRewards : public Component, public IRewardPreviewable {
public:
    Transform* Point() override { return &transform(); }
    std::vector<Reward> Rewards() override {
        return {Reward::AsStored(RewardType::gold, 80), Reward::AsStored(RewardType::potion, 4),
                Reward::AsStored(RewardType::life, 2), Reward::AsStored(RewardType::Gem, 5),
                Reward::AsStored(RewardType::MineField, 1)};
    }
    // The task is a plain button with no lid to move, so both callbacks are empty.
    void PreviewOpen() override {}
    void PreviewClose() override {}
};

// Returns the object it moved so that calls can be chained. The object must already have a
// RectTransform, as the lookup result is used directly.
GameObject* Place(GameObject* o, Vector2 at) {
    o->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    return o;
}

void Build(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    DefaultControls::CreatePanel(canvas, "Background", Color{0.1f, 0.08f, 0.2f, 1});
    GameObject* title = DefaultControls::CreateText(canvas, "Title", "Widgets", 40, Color::White());
    Place(title, {0, 420})->GetComponent<RectTransform>()->SetSizeDelta({400, 60});

    GameObject* counterObject = GameObject::Create("FlipCounter", canvas);
    // The counter's object is switched on only once its rect, layout group and FlipCounter are in
    // place, and its value is set after that.
    counterObject->SetActive(false);
    auto* counterRect = counterObject->AddComponent<RectTransform>();
    counterRect->SetSizeDelta({190, 56});
    counterRect->SetAnchoredPosition({0, 330});
    auto* row = counterObject->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childForceExpandWidth = false;
    auto* counter = counterObject->AddComponent<FlipCounter>();
    counterObject->SetActive(true);
    counter->SetValue(2048);

    // One switch starts on and the other off, so both looks are visible at once, 80 units either
    // side of the centre.
    for (auto [name, on, x] :
         {std::tuple{"SoundToggle", true, -80.f}, std::tuple{"MusicToggle", false, 80.f}}) {
        GameObject* toggle = Templates::Instantiate(CustomToggleButton::TemplateName, canvas);
        if (!toggle) continue;
        toggle->SetName(name);
        Place(toggle, {x, 230});
        toggle->GetComponent<CustomToggleButton>()->Init(nullptr, nullptr, on);
    }

    GameObject* barObject = GameObject::Create("ProgressBar", canvas);
    // Inactive until the bar's two handles, to the fill and to the count text, are set. Init comes
    // after the object is switched on.
    barObject->SetActive(false);
    barObject->AddComponent<RectTransform>()->SetAnchoredPosition({0, 140});
    GameObject* track =
        DefaultControls::CreateImage(barObject, "Track", {400, 30}, Color{0.25f, 0.22f, 0.35f, 1});
    (void)track;
    GameObject* fill = DefaultControls::CreateImage(barObject, "Fill", {400, 30}, Color{1, 0.7f, 0.1f, 1});
    fill->GetComponent<RectTransform>()->SetPivot({0, 0.5f});  // grows from the left
    // The pivot is now the fill's left edge, so x is -200 rather than 0: the 400 wide track is
    // centred at 0 and runs from -200 to 200, and both left edges meet.
    Place(fill, {-200, 0});
    auto* bar = barObject->AddComponent<ProgressBar>();
    // This field takes the rect of the fill itself, not that of the bar object around it.
    bar->progressBarParentRekt = fill->GetComponent<RectTransform>()->handle<RectTransform>();
    GameObject* counts = DefaultControls::CreateText(barObject, "Completed", "", 22, Color::White());
    Place(counts, {0, -36});
    bar->completedCountText = counts->GetComponent<Text>()->handle<Text>();
    barObject->SetActive(true);
    bar->Init(10, 4, 3);

    // Three tabs of one group, each showing its own page.
    std::vector<UITabButton*> tabs;
    // The loop below counts to 3, the length of this list; a further name needs a higher bound as
    // well.
    const char* names[] = {"Tab1", "Tab2", "Tab3"};
    for (int i = 0; i < 3; ++i) {
        GameObject* page =
            DefaultControls::CreateText(canvas, std::string("Page") + names[i],
                                        std::string("Page ") + std::to_string(i + 1), 28, Color::White());
        // The three pages lie on the same spot, so just one may be active at a time. The first
        // starts active, which must agree with the isActive flag given to its tab below.
        Place(page, {0, -10});
        page->SetActive(i == 0);
        GameObject* button =
            DefaultControls::CreateButton(canvas, names[i], std::to_string(i + 1), {100, 44});
        // The buttons land at x -120, 0 and 120; being 100 wide, they leave gaps of 20.
        Place(button, {-120.f + 120.f * static_cast<float>(i), 50});
        // Switched off before the tab component is added, so that its button, page and starting
        // state are filled in before it becomes active.
        button->SetActive(false);
        auto* tab = button->AddComponent<UITabButton>();
        tab->buttonObject = button->GetComponent<Button>()->handle<Button>();
        tab->objectsToToggle = {page->handle()};
        tab->isActive = i == 0;
        tabs.push_back(tab);
        button->SetActive(true);
    }
    // A second pass, because the later tabs do not exist yet while the first is being built. Each
    // tab's list receives all three tabs in order, itself included.
    for (UITabButton* t : tabs)
        for (UITabButton* other : tabs) t->allTabGroupButtons.push_back(other->handle<UITabButton>());

    GameObject* chestObject = Templates::Instantiate(ChestBase::TemplateName, canvas);
    GameObject* previewObject = Templates::Instantiate(ItemPreviewer::TemplateName, canvas);
    if (chestObject && previewObject) {
        chestObject->SetName("Chest");
        Place(chestObject, {-120, -230});
        // Added to the object that came from the chest template, since GalleryChest looks for its
        // ChestBase beside itself.
        auto* chest = chestObject->AddComponent<GalleryChest>();
        auto* previewer = previewObject->GetComponent<ItemPreviewer>();
        chest->previewer = previewer->handle<ItemPreviewer>();
        auto* hit = chestObject->AddComponent<Button>();
        // The listener keeps a handle instead of a raw pointer and checks it on each tap, so it
        // does not rely on the chest outliving the button's callback.
        Handle<GalleryChest> self = chest->handle<GalleryChest>();
        hit->onClick.AddListener([self] {
            if (auto* c = self.get())
                if (auto* p = c->previewer.get()) p->Show(c, nullptr, true);
        });
        previewObject->SetAsLastSibling();
        // Shown once while building, so the gallery opens with the chest's rewards visible before
        // any tap.
        previewer->Show(chest, nullptr, true);
    }

    GameObject* taskObject = DefaultControls::CreateButton(canvas, "HuntTaskRewards", "Task", {90, 44});
    GameObject* dualObject = Templates::Instantiate(ItemPreviewerDualGrid::TemplateName, canvas);
    if (dualObject) {
        Place(taskObject, {110, -75});
        auto* task = taskObject->AddComponent<GalleryTaskRewards>();
        auto* dual = dualObject->GetComponent<ItemPreviewerDualGrid>();
        // Both the bubble and the reward source are captured as handles; a tap shows the bubble
        // only if both still resolve.
        Handle<ItemPreviewerDualGrid> preview = dual->handle<ItemPreviewerDualGrid>();
        Handle<GalleryTaskRewards> self = task->handle<GalleryTaskRewards>();
        taskObject->GetComponent<Button>()->onClick.AddListener([self, preview] {
            if (auto* p = preview.get())
                if (auto* t = self.get()) p->Show(t, nullptr, true);
        });
        dualObject->SetAsLastSibling();
        // Set before the first Show. The value stays on the bubble, which later taps show again.
        dual->previewDuration = 30;
        dual->Show(task, nullptr, true);
    }

    GameObject* bubbleObject = Templates::Instantiate(TutorialBubble::TemplateName, canvas);
    if (bubbleObject) {
        Place(bubbleObject, {110, -380});
        bubbleObject->GetComponent<TutorialBubble>()->ShowNormal("Names are at most 12 letters", 1);
    }
    // Despite the variable's name, this is the first tab button, found by the name given in the
    // loop above. Its page is called "PageTab1", so the lookup does not confuse the two.
    if (GameObject* music = GameObject::Find("Tab1"))
        Tooltip::CreateNew(music->transform(), "A tab of its own",
                           static_cast<int32_t>(Tooltip::TooltipConfig::Button), 0, nullptr, 1);
}

}  // namespace

void StartWidgetGallery() {
    RegisterWidgetTemplates();
    SceneManager::Register(kSceneName, Build);
    SceneManager::LoadScene(kSceneName);
}
