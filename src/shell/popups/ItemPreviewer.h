#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "shell/popups/IRewardPreviewable.h"
#include "shop/RewardItem.h"

// A bubble that shows what something gives: its rewards appear after a moment, stay a while,
// and the bubble closes by itself, at a tap on it, or at a second show of the same thing.
class ItemPreviewer : public engine::Component {
public:
    static constexpr const char* TemplateName = "Utils/ItemPreviewer";

    engine::Handle<engine::GameObject> content;
    std::string itemTemplate = RewardItem::TemplateName;
    engine::Handle<engine::Button> selectionButton;
    float itemPreviewDelay = 0.5f;
    float previewDuration = 2.5f;
    float previewClosingDuration = 0.5f;
    std::vector<engine::Handle<RewardItem>> items;

    // The previewable must outlive its preview, or be closed with ClosePreview first.
    void Show(IRewardPreviewable* previewable, engine::Transform* overridePoint, bool showCount);
    void ClosePreview();
    void Hide();
    bool IsPreviewingSameObject(const IRewardPreviewable* previewable) const;
    bool IsPreviewing() const { return currentPreviewable_ != nullptr; }
    void PlayAnimation(const std::string& stateName);

    virtual void ShowItems(bool showCount);
    virtual void HideItems();
    virtual void ClearContent();

    void Awake() override;

    // The shipped bubble: a panel with a row of reward cells and "ItemPreviewer".
    static void RegisterTemplate();

protected:
    // What is being previewed; none while closed.
    IRewardPreviewable* CurrentPreviewable() const { return currentPreviewable_; }
    // A new item of `itemTemplate` under `parent` for `reward`, kept in `items`; none when the
    // template gives no item.
    RewardItem* AddItem(const Reward& reward, engine::GameObject* parent, bool showCount);

private:
    void StartRoutine(engine::Routine routine);
    engine::Routine Previewing(bool showCount);
    engine::Routine Closing();

    engine::RoutineHandle routine_;
    engine::Handle<engine::Animator> animator_;
    IRewardPreviewable* currentPreviewable_ = nullptr;
};
