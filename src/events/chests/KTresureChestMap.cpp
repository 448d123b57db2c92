/*
 * Lets a chest on an arena pin be pressed to open briefly and show its rewards as a column of
 * cards. A press passes through PreviewOnPress, which creates the cards, triggers the opening and
 * starts the coroutine that closes the chest again. The flag canPreview links these steps: the
 * press clears it and the coroutine restores it. The rewards come from the arena data read in
 * OnEnable, matched by chest type. The lower half builds the three chest templates from plain
 * coloured blocks.
 */
#include "events/chests/KTresureChestMap.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "events/chests/KTreasureChestRewardPreview.h"

void KTresureChestMap::OnEnable() {
    // Read anew on each enable, so the previews use the arena data as it was at that moment.
    // Raising canPreview below also lets a chest take presses again if it was disabled before its
    // close had run.
    arenaData = KArenaData::GetArenaDataFromDevice();
    if (auto* a = gameObject().GetComponent<engine::Animator>()) animator = a->handle<engine::Animator>();
    canPreview = true;
}

void KTresureChestMap::PreviewOnPress(float delay) {
    if (!canPreview) return;
    // The cards outlast the open chest by a second: with the default delay of 2 the close trigger
    // comes after 2 seconds and the cards go after 3.
    ShowRewards(delay + 1.0f);
    if (auto* a = animator.get()) a->SetTrigger("ChestPreviewOpen");
    canPreview = false;
    StartCoroutine(CloseAfter(delay));
}

engine::Routine KTresureChestMap::CloseAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* a = animator.get()) a->SetTrigger("ChestPreviewClose");
    // Presses count again as soon as the close is triggered, without waiting for the closing
    // animation to end.
    canPreview = true;
}

void KTresureChestMap::ShowRewards(float lifetime) {
    if (!arenaData) return;
    engine::GameObject* holder = previewHolder.get();
    if (!holder) holder = &gameObject();
    // Counts across levels, so when several levels carry a chest of this type their rewards share
    // one column.
    int shown = 0;
    for (const KArenaData::KArenaLevel& level : arenaData->arenaLevels) {
        if (!level.treasureChest || level.treasureChest->tcType != tcType || !level.treasureChest->rewardItems) continue;
        for (const Reward& reward : *level.treasureChest->rewardItems) {
            engine::GameObject* item = engine::Templates::Instantiate(previewTemplate, holder);
            if (!item) return;
            // Cards are 44 high and step by 48, which leaves a gap of 4: the first three sit at 0,
            // 48 and 96.
            if (auto* rt = item->GetComponent<engine::RectTransform>())
                rt->SetAnchoredPosition({0, 48.0f * static_cast<float>(shown)});
            // Counted before the component check, so an item without a preview component still
            // keeps its place in the column.
            ++shown;
            auto* preview = item->GetComponent<KTreasureChestRewardPreview>();
            if (!preview) continue;
            preview->SetReward(reward, tcType);
            // Has to be in place before the card's Start reads it; with the default of -1 the card
            // would stay.
            preview->lifetime = lifetime;
        }
    }
}

const char* KTresureChestMap::TemplateFor(KArenaData::TCTtype type) {
    switch (type) {
        case KArenaData::TCTtype::SILVER: return SilverTemplate;
        case KArenaData::TCTtype::GOLD: return GoldTemplate;
        // Covers WOOD and any value without a case of its own, so the result is never null.
        default: return WoodTemplate;
    }
}

namespace {

engine::GameObject* Block(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 at,
                          engine::Color colour) {
    engine::GameObject* object = engine::DefaultControls::CreateImage(parent, name, size, colour);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, at);
    // Decoration must not catch the press, which belongs to the transparent "Hit" image.
    object->GetComponent<engine::Image>()->SetRaycastTarget(false);
    return object;
}

void BuildChest(engine::GameObject& root, KArenaData::TCTtype type, engine::Color body, engine::Color band) {
    engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {56, 48}, {0, 0});
    // The chest's whole box takes the press.
    engine::GameObject* hit = engine::DefaultControls::CreateImage(&root, "Hit", {56, 48}, engine::Color(0, 0, 0, 0));
    engine::PlaceAtKeepingPivot(hit, {0.5f, 0.5f}, {56, 48}, {0, 0});
    Block(&root, "Body", {52, 30}, {0, -8}, body);
    Block(&root, "Lid", {56, 16}, {0, 14}, band);
    // Starts hidden. It spans 25 to 35, just above the closed lid's top edge at 22, and the
    // previews begin higher still, at 42.
    Block(&root, "LidOpen", {56, 10}, {0, 30}, band)->SetActive(false);
    Block(&root, "Lock", {10, 12}, {0, 2}, engine::Color::FromRGBA8(250, 220, 90));
    engine::GameObject* previews = engine::GameObject::Create("Previews", &root);
    engine::PlaceAtKeepingPivot(previews, {0.5f, 0.5f}, {120, 44}, {0, 64});
    // Added before the chest component, whose OnEnable looks for an animator on this same object.
    root.AddComponent<engine::Animator>()->LoadController(KTresureChestMap::AnimatorName);
    auto* chest = root.AddComponent<KTresureChestMap>();
    chest->tcType = type;
    chest->previewHolder = previews->handle();
}

}  // namespace

void KTresureChestMap::RegisterTemplates() {
    // The check keeps a preview template that is already registered; the chests need one to show
    // their rewards.
    if (!engine::Templates::Has(KTreasureChestRewardPreview::TemplateName)) KTreasureChestRewardPreview::RegisterTemplate();
    engine::Templates::Register(WoodTemplate, [](engine::GameObject& root) {
        BuildChest(root, KArenaData::TCTtype::WOOD, engine::Color::FromRGBA8(140, 85, 40),
                   engine::Color::FromRGBA8(100, 60, 25));
    });
    engine::Templates::Register(SilverTemplate, [](engine::GameObject& root) {
        BuildChest(root, KArenaData::TCTtype::SILVER, engine::Color::FromRGBA8(150, 160, 175),
                   engine::Color::FromRGBA8(95, 105, 120));
    });
    engine::Templates::Register(GoldTemplate, [](engine::GameObject& root) {
        BuildChest(root, KArenaData::TCTtype::GOLD, engine::Color::FromRGBA8(235, 185, 40),
                   engine::Color::FromRGBA8(190, 130, 20));
    });
}
