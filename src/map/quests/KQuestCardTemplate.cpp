// The quest card's template: the quest view (picture, title, progress, reward, go and swap, the
// advertisement swap and the new-quest mark) and the countdown view (title, time, clock and the
// advertisement that starts the quest now), with the card's animator.
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "map/quests/KQuestCard.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The palette is shared by both views; the colours are opaque, as FromRGBA8 is given only red,
// green and blue.
const Color kCard = Color::FromRGBA8(58, 46, 110);
const Color kTimerCard = Color::FromRGBA8(46, 40, 86);
const Color kBar = Color::FromRGBA8(30, 24, 60);
const Color kFill = Color::FromRGBA8(120, 210, 90);
const Color kGreen = Color::FromRGBA8(92, 186, 64);
const Color kBlue = Color::FromRGBA8(66, 126, 214);
const Color kGold = Color::FromRGBA8(255, 214, 96);
const Color kRed = Color::FromRGBA8(226, 74, 74);

// Anchors at the parent's centre, so positions in this file are offsets from the middle. Items
// placed this way stay centred when the card's height changes.
engine::RectTransform* Place(GameObject& object, Vector2 size, Vector2 position) {
    return engine::PlaceAtKeepingPivot(&object, {0.5f, 0.5f}, size, position);
}

// Both views are made with this and fill the root, so setting the root's height in SetCardHeight
// resizes them as well.
GameObject* Stretched(GameObject& parent, const char* name) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    return object;
}

// Sliced drawing keeps the rounded corners in shape at any size, so one box sprite serves the
// card, the bar and the mark.
engine::Image* Box(GameObject& object, Color colour, int radius = 14) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::RoundedBox(radius));
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(colour);
    // Backgrounds, pictures and labels do not take pointer hits, so one that lies over a button
    // does not swallow its click.
    image->SetRaycastTarget(false);
    return image;
}

// Without a sprite the image is created bare; the quest and prize pictures are filled in later by
// SetPicture.
engine::Image* Picture(GameObject& parent, const char* name, Vector2 size, Vector2 position,
                       const engine::SpritePtr& sprite = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    Place(*object, size, position);
    auto* image = object->AddComponent<engine::Image>();
    if (sprite) image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(GameObject& parent, const char* name, const std::string& text, float fontSize,
                    Vector2 size, Vector2 position, Color colour = Color::White(),
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    GameObject* object = engine::DefaultControls::CreateText(&parent, name, text, fontSize, colour);
    Place(*object, size, position);
    auto* label = object->GetComponent<engine::Text>();
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetAlignment(align);
    label->SetRaycastTarget(false);
    return label;
}

// Makes a default button and then restyles it. The caption is looked up by the child name "Text",
// and the styling is skipped if there is no such child.
engine::Button* CaptionButton(GameObject& parent, const char* name, const std::string& caption, Color face,
                              Vector2 size, Vector2 position, float fontSize) {
    GameObject* object = engine::DefaultControls::CreateButton(&parent, name, caption, size);
    Place(*object, size, position);
    auto* image = object->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::RoundedBox(12));
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(face);
    if (GameObject* text = object->FindChild("Text")) {
        auto* label = text->GetComponent<engine::Text>();
        label->SetFontSize(fontSize);
        label->SetFontStyle(engine::FontStyle::Bold);
        label->SetColor(Color::White());
    }
    return object->GetComponent<engine::Button>();
}

// Builds the view of a started quest and stores a handle for each part that the card changes
// later. Texts that depend on the quest start empty, because SetFields writes them when the card
// is switched on.
void BuildQuestView(GameObject& root, KQuestCard& card) {
    GameObject* view = Stretched(root, "QuestRoot");
    card.questRoot = view->handle();
    Box(*view, kCard);

    // SetPicture stretches this by the sprite's proportions, so a sprite twice as wide as it is
    // high covers 116 by 58.
    card.image = Picture(*view, "Image", {58, 58}, {-150, 2})->handle<engine::Image>();
    card.title =
        Label(*view, "Title", "", 15, {210, 38}, {-25, 26}, Color::White(), engine::TextAnchor::MiddleLeft)
            ->handle<engine::Text>();

    GameObject* bar = GameObject::Create("ProgressBar", view);
    Place(*bar, {210, 16}, {-25, 0});
    Box(*bar, kBar, 8);
    // The fill is 8 narrower and 6 lower than the bar, which leaves a rim of 4 at the sides and 3
    // above and below.
    engine::Image* fill = Picture(*bar, "ScrollBar", {202, 10}, {0, 0}, engine::Sprite::Square());
    // SetFillAmount takes effect only on a filled image. With the horizontal method, a share of
    // 0.25 shows 50.5 of the 202 width.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetColor(kFill);
    card.scrollBar = fill->handle<engine::Image>();
    // A child of the bar created after the fill, so the count is drawn on top of it.
    card.completedCount = Label(*bar, "CompletedCount", "", 12, {210, 16}, {0, 0})->handle<engine::Text>();

    card.prizeImage = Picture(*view, "Prize", {26, 26}, {-115, -28})->handle<engine::Image>();
    card.rewardAmount =
        Label(*view, "RewardAmount", "", 16, {70, 26}, {-65, -28}, kGold, engine::TextAnchor::MiddleLeft)
            ->handle<engine::Text>();

    card.go = CaptionButton(*view, "Go", KLocalization::Get("quest_go"), kGreen, {70, 34}, {148, 16}, 16)
                  ->handle<engine::Button>();
    card.swap =
        CaptionButton(*view, "Swap", KLocalization::Get("quest_swap"), kBlue, {70, 26}, {148, -26}, 12)
            ->handle<engine::Button>();
    // The caption is empty because the video picture placed inside serves as the label.
    engine::Button* adSwap = CaptionButton(*view, "SwapQuestAdButton", "", kBlue, {34, 26}, {70, -28}, 10);
    Picture(adSwap->gameObject(), "Video", {24, 18}, {0, 0},
            engine::Sprite::Load("Resources/Sprites/LevelStart/AdVideo"));
    // Hidden until the card's check finds an advertisement ready, so the offer does not flash up
    // before the first check.
    adSwap->gameObject().SetActive(false);
    card.swapQuestAdButton = adSwap->handle<engine::Button>();

    GameObject* mark = GameObject::Create("NewQuest", view);
    Place(*mark, {42, 18}, {-160, 38});
    Box(*mark, kRed, 8);
    Label(*mark, "Text", KLocalization::Get("quest_new"), 11, {42, 18}, {0, 0});
    // SetFields shows this mark only when it is called from an activation.
    mark->SetActive(false);
    card.newQuest = mark->handle();
}

// Builds the view of a waiting quest in its layout without an advertisement. TimerAdLoc and
// TimerDefaultLoc later move the title, time and clock between the two layouts.
void BuildTimerView(GameObject& root, KQuestCard& card) {
    GameObject* view = Stretched(root, "TimerRoot");
    card.timerRoot = view->handle();
    Box(*view, kTimerCard);
    // The card moves the title and the clock but does not change their content, so it keeps their
    // RectTransform handles. The time also needs its text rewritten, so its Text handle is kept
    // instead.
    card.timerTitle =
        Label(*view, "TimerTitle", KLocalization::Get("quest_next_in"), 13, {140, 20}, {-69.16f, -1.8f})
            ->gameObject()
            .GetComponent<engine::RectTransform>()
            ->handle<engine::RectTransform>();
    // This position and those of the title and clock equal the ones in TimerDefaultLoc; if they
    // differ, the parts jump on the first tick without an advertisement.
    card.timer = Label(*view, "Timer", "", 13, {120, 20}, {113.57f, -1.8f}, kGold)->handle<engine::Text>();
    card.timeIcon = Picture(*view, "TimeIcon", {18, 18}, {51.4f, -1.8f},
                            engine::Sprite::Load("Resources/Sprites/LevelStart/LevelTypeTimed"))
                        ->gameObject()
                        .GetComponent<engine::RectTransform>()
                        ->handle<engine::RectTransform>();
    engine::Button* ad = CaptionButton(*view, "ReplaceQuestAdButton", "", kGreen, {90, 30}, {130, 0}, 10);
    Picture(ad->gameObject(), "Video", {26, 20}, {-22, 0},
            engine::Sprite::Load("Resources/Sprites/LevelStart/AdVideo"));
    Label(ad->gameObject(), "Now", KLocalization::Get("quest_start_now"), 11, {56, 26}, {14, 0});
    // Belongs to the default layout; TimerAdLoc switches it on together with the shifted
    // positions.
    ad->gameObject().SetActive(false);
    card.replaceQuestAdButton = ad->handle<engine::Button>();
    // The quest view is the one shown at first; SetTimer swaps the two when the card is enabled.
    view->SetActive(false);
}

}  // namespace

void KQuestCard::RegisterTemplates() {
    engine::Templates::Register("QuestCard", [](GameObject& root) {
        // Uses the same constants as SetCardHeight, so a new card starts at the height of the
        // quest view.
        Place(root, {kWidth, kQuestHeight}, {0, 0});
        auto* card = root.AddComponent<KQuestCard>();
        // The card component is added first, because both builders write their handles into it.
        BuildQuestView(root, *card);
        BuildTimerView(root, *card);
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController("QuestCard");
        // Stays off until PlayCollectingAnim switches it on for the collection, and
        // animGivePoption switches it off again afterwards.
        animator->SetEnabled(false);
        card->anim = animator->handle<engine::Animator>();
    });
}
