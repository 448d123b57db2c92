/*
 * Builds the level HUD's object tree in code and registers the templates that create it, the
 * floating score label and the thunder ball. KHUDView::Build puts a canvas on the root, picks a
 * HUDLayout from the screen size and passes it with the InGame object to one builder per screen
 * region, each using the small placing and styling helpers at the top. KHUD finds the elements by
 * object name, so the names given here are a contract and renaming one cuts its link. KHUD is
 * added only after Build has returned, when the tree it looks through is complete. Most elements
 * that depend on the level's state start hidden or empty and are left for the gameplay components
 * to switch on.
 */
#include "gameplay/KHUDView.h"
#include "gameplay/specials/collectables/ShooterCurrencyCollectable.h"

#include <array>
#include <string>

#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "gameplay/Booster.h"
#include "gameplay/HUDLayout.h"
#include "gameplay/KHUD.h"
#include "gameplay/KScoreLabel.h"
#include "gameplay/LevelProgressBar.h"
#include "gameplay/MarbleArt.h"
#include "liveops/colorchase/ColorChaseViews.h"
#include "ranking/RankingEventsHUD.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Shared palette. Alpha below 1, as here and in kButtonFace, lets the board show through.
const Color kPanel{0.08f, 0.1f, 0.2f, 0.78f};
const Color kGold{1, 0.8f, 0.2f, 1};
const Color kDim{0.25f, 0.27f, 0.35f, 1};
const Color kBadge{0.16f, 0.2f, 0.38f, 1};
const Color kPale{0.75f, 0.82f, 1, 1};
const Color kButtonFace{0.16f, 0.18f, 0.3f, 0.92f};
// Sizes come from HUDLayout, so the elements here and the bands the layout reserves for them
// change together.
constexpr float kMargin = HUDLayout::kMargin;
constexpr float kButtonSize = HUDLayout::kButton;
constexpr float kGap = HUDLayout::kGap;

// The object is pivoted at its anchor point, so `at` is the offset between matching points of
// parent and child: anchor {1, 0} lines up the lower right corners. Callers that need another
// pivot set it afterwards. Raycasts are off by default, so decoration drawn over a button does not
// take its clicks.
Image* Picture(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
               Color color, engine::SpritePtr sprite = nullptr, bool raycast = false) {
    GameObject* o = engine::CreatePlaced(parent, name, anchor, size, at);
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    if (sprite) image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(raycast);
    return image;
}

// Sliced drawing keeps the 14-unit corners their own size, so one sprite serves boxes of different
// shapes without stretched corners.
Image* Rounded(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
               Color color, bool raycast = false) {
    Image* image = Picture(parent, name, anchor, at, size, color, engine::Sprite::RoundedBox(14), raycast);
    image->SetType(Image::Type::Sliced);
    return image;
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                    Vector2 anchor, Vector2 at, Vector2 box,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    Color color = Color::White()) {
    GameObject* o = engine::DefaultControls::CreateText(parent, name, text, size, color);
    // CreateText makes the object with its own placement; this call then puts it where the caller
    // asked, so it has to come second.
    engine::PlaceAt(o, anchor, box, at);
    auto* t = o->GetComponent<engine::Text>();
    t->SetAlignment(align);
    t->SetFontStyle(engine::FontStyle::Bold);
    return t;
}

// Replaces whatever image type was set before, so it must run after Rounded, which sets Sliced.
// Amounts run from 0 (empty) to 1 (full).
Image* Fill(Image* image, Image::FillMethod method, float amount) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(method);
    image->SetFillOrigin(0);
    image->SetFillAmount(amount);
    return image;
}

// Expects the Image to be on the object already: it then receives clicks, which Picture leaves off
// by default, and becomes the graphic the button tints. An object without an Image still gets a
// Button, but no target graphic. No click handler is attached here.
engine::Button* MakeButton(GameObject* o) {
    auto* button = o->AddComponent<engine::Button>();
    if (auto* image = o->GetComponent<Image>()) {
        image->SetRaycastTarget(true);
        button->SetTargetGraphic(image);
    }
    return button;
}

// An element whose top-left corner stands `x` units from its parent's left edge (from the right
// edge when `fromRight`) and `y` units below its top edge.
RectTransform* Corner(GameObject* o, float x, float y, Vector2 size, bool fromRight = false) {
    // The parent's y axis points up, so distances down from the top turn negative. For example x =
    // 10, y = 20 with fromRight gives anchor {1, 1} and position {-10, -20}, and the measured
    // corner becomes the top right one.
    const Vector2 anchor{fromRight ? 1.f : 0.f, 1};
    RectTransform* rt = engine::PlaceAt(o, anchor, size, {fromRight ? -x : x, -y});
    return rt;
}

// A caption in the player's language; the English words when no text table can be read.
std::string Caption(const char* key, const char* english) {
    // The text is looked up once, while the HUD is being built. Only failures derived from
    // std::exception fall back to English; anything else thrown would leave Build.
    try {
        return KLocalization::Get(key);
    } catch (const std::exception&) {
        return english;
    }
}

engine::SpritePtr Icon(const char* name) {
    return MarbleArt::HudIcon(name);
}

// A picture painted by MarbleArt, shown in its own colours.
Image* Painted(GameObject* parent, const std::string& name, const char* icon, Vector2 anchor, Vector2 at,
               Vector2 size) {
    Image* image = Picture(parent, name, anchor, at, size, Color::White(), Icon(icon));
    image->SetPreserveAspect(true);
    return image;
}

void BuildTopBar(GameObject* inGame, const HUDLayout& l) {
    GameObject* bar = engine::CreatePlaced(inGame, "TopBar", {0.5f, 1}, {0, l.top}, {0, 0});
    auto* rt = bar->GetComponent<RectTransform>();
    // Anchoring to both top corners makes the width follow the parent. The size delta is then
    // added to that span, so x = 0 means full width and y alone gives the height.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetSizeDelta({0, l.top});
    bar->AddComponent<Image>()->SetColor(kPanel);

    // Portrait: level, score and pause on the first row; stars and goal on the second. Landscape:
    // everything on one row.
    const bool wide = l.landscape;
    // Distance from the bar's top to the 48-unit star strip and the goal. In portrait they span
    // 104 to 152, with the time bar below at 156; in landscape they span 28 to 76, with the time
    // bar at 94.
    const float row2 = wide ? 28 : 104;

    // The zero position is only a placeholder; Corner sets the real one on the next line. The star
    // strip, goal and pause button are placed the same way.
    GameObject* level = Rounded(bar, "Level", {0, 1}, {0, 0}, {128, 72}, kBadge)->gameObject().handle().get();
    Corner(level, kMargin, kMargin, {128, 72});
    Label(level, "Caption", Caption("hud_level", "LEVEL"), 18, {0.5f, 1}, {0, -2}, {120, 22},
          engine::TextAnchor::MiddleCenter, kPale);
    Label(level, "Number", "1", 38, {0.5f, 0}, {0, 2}, {120, 46});

    const float starsAt = wide ? 160 : kMargin;
    const float starsWidth = wide ? 300 : 320;
    GameObject* stars =
        Rounded(bar, "Stars", {0, 1}, {0, 0}, {starsWidth, 48}, kDim)->gameObject().handle().get();
    Corner(stars, starsAt, row2, {starsWidth, 48});
    // Inset by 6 at both ends. In portrait the strip is 320 wide and the fill runs from 6 to 314;
    // star 1 is centred at 0.40 * 320 = 128, which the fill reaches at (128 - 6) / 308, about
    // 0.40.
    Image* fill = Picture(stars, "Fill", {0, 0.5f}, {6, 0}, {starsWidth - 12, 20}, kGold);
    // A quarter full, the same value KHUD's starFill_ starts with, so view and model agree before
    // the first update.
    Fill(fill, Image::FillMethod::Horizontal, 0.25f);
    // Stars sit where the fill passes their thresholds.
    const float at[3] = {0.40f, 0.62f, 0.85f};
    for (int k = 0; k < 3; ++k) {
        // The pivot would otherwise follow the anchor, for example 0.85 across for the third star,
        // and the picture would sit off its threshold. Centring it puts the star's middle on the
        // mark.
        Painted(stars, "Slot" + std::to_string(k + 1), "star_empty", {at[k], 0.5f}, {0, 0}, {46, 46})
            ->gameObject()
            .GetComponent<RectTransform>()
            ->SetPivot({0.5f, 0.5f});
        // Made after the slot and in the same place, so a lit star covers its empty outline. It
        // stays inactive until the star is earned.
        Image* star = Painted(stars, "Star" + std::to_string(k + 1), "star_full", {at[k], 0.5f}, {0, 0}, {46, 46});
        star->gameObject().GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        star->gameObject().SetActive(false);
    }

    // Wide enough for seven digits at this size.
    engine::Text* score = Label(bar, "Score", "0", 50, {0.5f, 1}, {0, -kMargin}, {300, 72});
    score->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, -kMargin});

    Image* timeBar = Rounded(bar, "TimeBar", {0.5f, 1}, {0, wide ? -94.f : -156.f}, {320, 10}, kDim);
    // Fill turns the Sliced type set by Rounded into Filled, and the bar starts empty.
    Fill(Rounded(&timeBar->gameObject(), "Fill", {0, 0.5f}, {0, 0}, {320, 10}, {0.4f, 0.85f, 1, 1}),
         Image::FillMethod::Horizontal, 0);

    // In landscape the goal shares its row with the 72-unit pause button, so it moves in by that
    // width plus a margin on either side. In portrait it is on the lower row and can sit at the
    // edge.
    const float goalFromRight = wide ? kMargin + 72 + kMargin : kMargin;
    GameObject* goal = engine::CreatePlaced(bar, "Goal", {1, 1}, {232, 48}, {0, 0});
    Corner(goal, goalFromRight, row2, {232, 48}, true);
    Painted(goal, "Icon", "target", {0, 0.5f}, {0, 0}, {48, 48});
    // The 48-unit icon and the 176-unit text box leave 8 units between them in the 232-unit frame.
    Label(goal, "Text", "", 36, {1, 0.5f}, {0, 0}, {176, 48}, engine::TextAnchor::MiddleLeft);
    // The goal display's frame, by the name the tutorials look for.
    engine::CreatePlaced(goal, "ObjectiveBase", {0.5f, 0.5f}, {232, 48}, {0, 0});

    Image* settings = Rounded(bar, "Settings", {1, 1}, {0, 0}, {72, 72}, kButtonFace);
    Corner(&settings->gameObject(), kMargin, kMargin, {72, 72}, true);
    Painted(&settings->gameObject(), "Icon", "pause", {0.5f, 0.5f}, {0, 0}, {44, 44});
    MakeButton(&settings->gameObject());

    // Right of the score: before the pause button (portrait) or the goal (landscape).
    Image* howTo = Rounded(bar, "EventHowTo", {0.5f, 1}, {wide ? 250.f : 230.f, -24}, {56, 56}, kButtonFace);
    Label(&howTo->gameObject(), "Text", "?", 32, {0.5f, 0.5f}, {0, 0}, {56, 56});
    MakeButton(&howTo->gameObject());
}

// The badge in a button's lower right corner, inside the button.
Image* Badge(GameObject* parent, const std::string& name, Color color) {
    Image* badge = Picture(parent, name, {1, 0}, {-4, 4}, {44, 44}, color, engine::Sprite::Disc());
    return badge;
}

// `at` is measured right and down from the parent's top-left corner. Later children lie over
// earlier ones, so the order is picture, lock, marks, cancel, glows.
void BuildBooster(GameObject* parent, const std::string& name, Vector2 at, const char* icon, int32_t unlockLevel) {
    Image* face = Rounded(parent, name, {0, 1}, {at.x, -at.y}, {kButtonSize, kButtonSize}, kButtonFace);
    GameObject* root = &face->gameObject();
    // The pulse scales the button about its centre, so it stays off its neighbours and the edge.
    auto* faceRt = root->GetComponent<RectTransform>();
    // Moving the pivot from the top-left corner to the centre would shift the face by half its
    // size, so the next line adds that half back on both axes.
    faceRt->SetPivot({0.5f, 0.5f});
    faceRt->SetAnchoredPosition({at.x + kButtonSize / 2, -at.y - kButtonSize / 2});
    MakeButton(root);
    Painted(root, "Icon", icon, {0.5f, 0.5f}, {0, 6}, {84, 84})
        ->gameObject()
        .GetComponent<RectTransform>()
        ->SetPivot({0.5f, 0.5f});

    // Locked: the picture dimmed under a padlock and the level that unlocks it.
    Image* lock = Rounded(root, "Lock", {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize}, {0.04f, 0.04f, 0.08f, 0.5f});
    Painted(&lock->gameObject(), "Padlock", "lock", {1, 1}, {-22, -22}, {40, 40})
        ->gameObject()
        .GetComponent<RectTransform>()
        ->SetPivot({0.5f, 0.5f});
    Label(&lock->gameObject(), "Text", Caption("hud_level", "LEVEL") + " " + std::to_string(unlockLevel), 20,
          {0.5f, 0}, {0, 6}, {112, 28});

    // Groups the count, plus and free marks so they can be shown or hidden together. Amount and
    // Add occupy the same corner, so only one of them should be visible; Amount is the one left on
    // at the start.
    GameObject* marks = engine::CreatePlaced(root, "Indicators", {0.5f, 0.5f}, {kButtonSize, kButtonSize}, {0, 0});
    Image* amount = Badge(marks, "Amount", {0.9f, 0.2f, 0.25f, 1});
    Label(&amount->gameObject(), "Text", "0", 26, {0.5f, 0.5f}, {0, 0}, {44, 44});
    Image* add = Badge(marks, "Add", {0.2f, 0.75f, 0.3f, 1});
    Painted(&add->gameObject(), "Plus", "plus", {0.5f, 0.5f}, {0, 0}, {28, 28})
        ->gameObject()
        .GetComponent<RectTransform>()
        ->SetPivot({0.5f, 0.5f});
    Image* free = Picture(marks, "Free", {0.5f, 0}, {0, 4}, {80, 28}, kGold, engine::Sprite::RoundedBox(14));
    free->SetType(Image::Type::Sliced);
    Label(&free->gameObject(), "Text", Caption("hud_free", "FREE"), 18, {0.5f, 0.5f}, {0, 0}, {80, 28},
          engine::TextAnchor::MiddleCenter, Color::Black());
    add->gameObject().SetActive(false);
    free->gameObject().SetActive(false);

    // Has its own Button over the whole face, so while it is active it takes the clicks that would
    // otherwise reach the booster button. It is hidden below so that the face works at first.
    Image* cancel = Rounded(root, "Cancel", {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize}, {0.75f, 0.15f, 0.15f, 0.85f});
    Painted(&cancel->gameObject(), "Cross", "cross", {0.5f, 0.5f}, {0, 0}, {64, 64})
        ->gameObject()
        .GetComponent<RectTransform>()
        ->SetPivot({0.5f, 0.5f});
    MakeButton(&cancel->gameObject());

    // The glows ring the face; with the pulse they still stay off the next button.
    for (const char* glow : {"Glow", "GlowBlast"}) {
        // The glows lie over the cancel button too; with raycasts off they do not block it.
        Image* g = Picture(root, glow, {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize},
                           {1, 1, 0.6f, 0.35f}, engine::Sprite::Ring(0.2f));
        g->gameObject().SetActive(false);
    }
    cancel->gameObject().SetActive(false);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->LoadController("Booster");
    // Added last, so the child objects and the animator exist by the time the component first
    // looks for them.
    root->AddComponent<Booster>();
}

void BuildBoosters(GameObject* inGame, const HUDLayout& l) {
    // Distance between the starts of neighbouring buttons. The third starts at 2 * step and ends
    // at 3 * kButtonSize + 2 * kGap, exactly the length given to the row or column.
    const float step = kButtonSize + kGap;
    const struct {
        const char* name;
        const char* icon;
        int32_t index;
    } boosters[3] = {{"BoosterRed", "bomb", KHUD::RedBoosterIndex},
                     {"BoosterGreen", "bolt", KHUD::GreenBoosterIndex},
                     {"BoosterBlue", "storm", KHUD::BlueBoosterIndex}};
    GameObject* row;
    if (l.landscape) {
        // A column down the right edge, under the top bar.
        row = engine::CreatePlaced(inGame, "Boosters", {1, 1}, {kButtonSize, 3 * kButtonSize + 2 * kGap}, {0, 0});
        Corner(row, kMargin, l.top + kMargin, {kButtonSize, 3 * kButtonSize + 2 * kGap}, true);
        for (int i = 0; i < 3; ++i)
            BuildBooster(row, boosters[i].name, {0, step * static_cast<float>(i)}, boosters[i].icon,
                         KHUD::UnlockLevel(boosters[i].index));
    } else {
        // A row along the bottom, right-aligned.
        row = engine::CreatePlaced(inGame, "Boosters", {1, 0}, {3 * kButtonSize + 2 * kGap, kButtonSize}, {-kMargin, kMargin});
        for (int i = 0; i < 3; ++i)
            BuildBooster(row, boosters[i].name, {step * static_cast<float>(i), 0}, boosters[i].icon,
                         KHUD::UnlockLevel(boosters[i].index));
    }

    // Portrait uses the bottom left corner because the booster row takes the right; landscape uses
    // the bottom right corner, below the booster column.
    Image* pre = Rounded(inGame, "PreLevelBooster", {l.landscape ? 1.f : 0.f, 0},
                         {l.landscape ? -kMargin : kMargin, kMargin}, {kButtonSize, kButtonSize}, kButtonFace);
    MakeButton(&pre->gameObject());
    Painted(&pre->gameObject(), "Icon", "rainbow", {0.5f, 0.5f}, {0, 0}, {84, 84})
        ->gameObject()
        .GetComponent<RectTransform>()
        ->SetPivot({0.5f, 0.5f});
    // As on the boosters, the cancel face is a separate button over the main one and intercepts
    // its clicks only while active.
    Image* cancel = Rounded(&pre->gameObject(), "Cancel", {0.5f, 0.5f}, {0, 0}, {kButtonSize, kButtonSize},
                            {0.75f, 0.15f, 0.15f, 0.85f});
    Painted(&cancel->gameObject(), "Cross", "cross", {0.5f, 0.5f}, {0, 0}, {64, 64})
        ->gameObject()
        .GetComponent<RectTransform>()
        ->SetPivot({0.5f, 0.5f});
    MakeButton(&cancel->gameObject());
    cancel->gameObject().SetActive(false);

    // Where the chakra meter gathers: over the pre-level booster, off the board.
    GameObject* chakra = engine::CreatePlaced(inGame, "ChakraLocation", {l.landscape ? 1.f : 0.f, 0}, {80, 80}, {l.landscape ? -kMargin - 20 : kMargin + 20, kMargin + 20});
    // The meter's gauge: a quarter shows when empty, so the crystal never looks missing.
    Rounded(chakra, "ChakraBack", {0.5f, 0.5f}, {0, 0}, {44, 120}, kBadge);
    // Four units smaller than the backing on each side, which leaves a visible rim.
    Fill(Picture(chakra, "ChakraFill", {0.5f, 0.5f}, {0, 0}, {36, 112}, {0.55f, 0.35f, 1, 1},
                 engine::Sprite::RoundedBox(10)),
         Image::FillMethod::Vertical, 0.25f);
    engine::CreatePlaced(chakra, "ChakraPosition", {0.5f, 0.5f}, {80, 80}, {0, 0});
}

// One picture per goal kind: clear-all, dragonfly, timed, boss.
std::array<engine::SpritePtr, 4> GoalIcons() {
    // The order is relied on elsewhere: RegisterTemplates reads these by index into KHUD's goal
    // images, and LevelProgressBar receives the whole array. Reordering them would show the wrong
    // picture for a goal.
    return {Icon("target"), Icon("dragonfly"), Icon("clock"), Icon("boss")};
}

// The fixed seed repeats the same particle pattern from run to run. The system is stopped once set
// up, so nothing shows until something plays it.
engine::ParticleSystem* Particles(GameObject* parent, const std::string& name, float rate) {
    GameObject* o = engine::CreatePlaced(parent, name, {0.5f, 0.5f}, {10, 10}, {0, 0});
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->rateOverTime = rate;
    p->startColor = {1, 0.95f, 0.7f, 1};
    p->SetRandomSeed(7);
    p->Stop(true);
    return p;
}

void BuildGoalBar(GameObject* inGame, const HUDLayout& l) {
    // Down the left edge between the top bar and the bottom band: its icon and percentage on top,
    // then the bar. Everything stays inside the goal column.
    const float column = HUDLayout::kGoalColumn;
    const float top = l.top + 8;
    // Reserves the space above the bar: icon 56, gap 4, text 32, gap 8, so the bar starts 100
    // below `top`. The icon and text offsets further down use the same numbers and must change
    // with them.
    const float barTop = top + 56 + 4 + 32 + 8;
    // Landscape leaves room at the bottom for the developer's buttons.
    const float barBottom = l.landscape ? kMargin + 2 * 54 + 8 + 16 : l.bottom + 8;
    Image* back = Rounded(inGame, "GoalBar", {0, 0}, {0, 0}, {40, 0}, kDim);
    GameObject* root = &back->gameObject();
    auto* rt = root->GetComponent<RectTransform>();
    // Anchored along the left edge from bottom to top, so the height follows the screen. The
    // offsets centre a 40-unit bar in the column: a column of 100 would give edges at 30 and 70.
    rt->SetAnchors({0, 0}, {0, 1});
    rt->SetPivot({0, 0});
    rt->SetOffsetMin({(column - 40) / 2, barBottom});
    rt->SetOffsetMax({(column + 40) / 2, -barTop});
    Image* fill = Picture(root, "Fill", {0.5f, 0}, {0, 0}, {0, 0}, {0.3f, 0.85f, 0.45f, 1});
    fill->gameObject().GetComponent<RectTransform>()->Stretch();
    Fill(fill, Image::FillMethod::Vertical, 0);
    // The line starts at the bottom, the edge of an empty bar. The particle systems are its
    // children, so they travel with it when it moves.
    GameObject* line = engine::CreatePlaced(&fill->gameObject(), "Line", {0.5f, 0}, {40, 6}, {0, 0});
    line->AddComponent<Image>()->SetColor({1, 1, 1, 0.9f});
    const char* particles[7] = {"EdgeDust",  "FillStream", "Sprinkle1", "Sprinkle2",
                                "Sprinkle3", "Sprinkle4",  "EndBurst"};
    for (const char* name : particles) Particles(line, name, 12);
    // Invisible twice over, with zero alpha and a zero fill; both must be raised before the glow
    // can be seen.
    Image* glow = Picture(root, "Glow", {0.5f, 0}, {0, 0}, {0, 0}, {1, 1, 1, 0});
    glow->gameObject().GetComponent<RectTransform>()->Stretch();
    Fill(glow, Image::FillMethod::Vertical, 0);
    // Above the bar, in the column: the icon, then the text.
    Painted(root, "Icon", "target", {0.5f, 1}, {0, 8 + 32 + 4 + 28}, {56, 56})
        ->gameObject()
        .GetComponent<RectTransform>()
        ->SetPivot({0.5f, 0.5f});
    Label(root, "Text", "", 24, {0.5f, 1}, {0, 8 + 16}, {column - 8, 32}, engine::TextAnchor::MiddleCenter)
        ->gameObject()
        .GetComponent<RectTransform>()
        ->SetPivot({0.5f, 0.5f});

    auto* animator = root->AddComponent<engine::Animator>();
    animator->LoadController("LevelProgressBar");
    auto* goal = root->AddComponent<LevelProgressBar>();
    // Must follow the creation of the children and the animator, since a part made after this call
    // would not be there to bind.
    goal->BindParts();
    goal->icons = GoalIcons();
}

void BuildRankingEvents(GameObject* inGame, const HUDLayout& l) {
    // Under the top bar, beside the goal column: the crown that items fly to and their count.
    Image* back = Rounded(inGame, "RankingEvents", {0, 1}, {HUDLayout::kGoalColumn + 8, -(l.top + 8)}, {150, 60}, kDim);
    GameObject* root = &back->gameObject();
    Image* crown = Painted(root, "Crown", "crown", {0, 0.5f}, {8, 0}, {52, 52});
    crown->gameObject().GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    // With the pivot now in the centre, the left inset of 8 needs half the 52-unit width added to
    // keep the crown where it was.
    crown->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({8 + 26, 0});
    engine::ParticleSystem* flakes = Particles(&crown->gameObject(), "SnowFlakes", 0);
    // With no continuous rate and no looping, each play gives a single puff of 14 particles at
    // time 0.
    flakes->loop = false;
    flakes->bursts = {{0, 14}};
    flakes->duration = 0.5f;
    flakes->startSpeed = {40, 120};
    flakes->startSize = {4, 9};
    flakes->startLifetime = {0.3f, 0.6f};
    engine::Text* score = Label(root, "Score", "0", 36, {1, 0.5f}, {-10, 0}, {80, 52}, engine::TextAnchor::MiddleRight);
    auto* hud = root->AddComponent<RankingEventsHUD>();
    // These two parts are handed over directly as handles, so they do not depend on a search by
    // name.
    hud->currentCrownImage = crown->handle<Image>();
    hud->scoreText = score->handle<engine::Text>();
    // The whole counter stays hidden until something activates it.
    root->SetActive(false);
}

void BuildDebug(GameObject* inGame, const HUDLayout& l) {
    // Portrait: between the pre-level booster and the booster row. Landscape: under the goal bar.
    const Vector2 size = l.landscape ? Vector2{HUDLayout::kGoalColumn - 16, 54} : Vector2{144, 54};
    GameObject* debug = engine::CreatePlaced(inGame, "Debug", {0, 0}, {size.x, 2 * size.y + 8}, {0, 0});
    engine::PlaceAt(debug, {0, 0}, {size.x, 2 * size.y + 8}, l.landscape ? Vector2{8, kMargin} : Vector2{kMargin + kButtonSize + 8, kMargin + 4});
    for (int i = 0; i < 2; ++i) {
        const std::string name = i == 0 ? "PassLevel" : "FailLevel";
        // The second button's top is 54 + 8 = 62 below the first's, so it ends at 116, the bottom
        // of the stack.
        Image* b = Rounded(debug, name, {0, 1}, {0, -(size.y + 8) * static_cast<float>(i)}, size,
                           i == 0 ? Color{0.2f, 0.6f, 0.3f, 1} : Color{0.7f, 0.25f, 0.25f, 1});
        Label(&b->gameObject(), "Text", i == 0 ? "PASS" : "FAIL", 22, {0.5f, 0.5f}, {0, 0}, size);
        MakeButton(&b->gameObject());
        // Both buttons start hidden, so the stack shows nothing unless they are switched on.
        b->gameObject().SetActive(false);
    }
}

}  // namespace

// Expects a root that has not been built yet: only the RectTransform is checked for, so a second
// call would add another canvas and another InGame tree.
void KHUDView::Build(GameObject& root) {
    if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    // Orientation and sizes are chosen once, from the screen as it is now. A later change of
    // screen shape does not rearrange the tree here, although the scaler still scales it.
    const HUDLayout layout = HUDLayout::For(engine::Screen::width(), engine::Screen::height());
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    // Sizes in the builders are units of the reference resolution, not pixels; the scaler maps
    // them to the actual screen.
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = layout.ReferenceResolution();
    scaler->matchWidthOrHeight = layout.Match();

    GameObject* inGame = GameObject::Create("InGame", &root);
    // Fills the canvas, so anchors used by the builders refer to the screen's edges and corners.
    inGame->AddComponent<RectTransform>()->Stretch();
    BuildTopBar(inGame, layout);
    BuildBoosters(inGame, layout);
    BuildGoalBar(inGame, layout);
    BuildRankingEvents(inGame, layout);
    // Below the top bar on the right, clear of the boosters.
    ShooterCollectableHUD::Build(*inGame, {-kMargin, -(layout.top + kMargin)});
    // Below the top bar on the left, across from the shooter currency.
    ColorChaseTemplates::CreateCounter(*inGame, {kMargin + 65, -(layout.top + kMargin + 26)});
    BuildDebug(inGame, layout);
}

void KHUDView::RegisterTemplates() {
    // The order inside matters: Build creates the named elements first, then KHUD is added and
    // receives the parts that are assigned directly.
    engine::Templates::Register("HUD", [](GameObject& root) {
        Build(root);
        auto* hud = root.AddComponent<KHUD>();
        // The argument includes inactive objects, so the gem counter is found even if it starts
        // hidden. If there is none, the handle stays empty.
        if (auto* gems = root.GetComponentInChildren<ShooterCollectableHUD>(true))
            hud->shooterCollectableHUD = gems->handle<ShooterCollectableHUD>();
        const auto icons = GoalIcons();
        hud->destroyAllImage = icons[0];
        hud->dragonflyImage = icons[1];
        hud->timerImage = icons[2];
        hud->vizozudImage = icons[3];
    });
    // The name must equal KHUD's ScoreLbl, just as "ThunderBall" below must equal its
    // thunderBallTemplate.
    engine::Templates::Register("ScoreLabel", [](GameObject& root) {
        engine::PlaceAt(&root, {0.5f, 0.5f}, {420, 130}, {0, 0});
        root.AddComponent<engine::CanvasGroup>();
        Label(&root, "Text", "", 40, {0.5f, 0.5f}, {0, 0}, {420, 130}, engine::TextAnchor::MiddleCenter,
              kGold);
        root.AddComponent<engine::Animator>()->LoadController("ScoreLabel");
        root.AddComponent<KScoreLabel>();
    });
    engine::Templates::Register("ThunderBall", [](GameObject& root) {
        // Drawn with a SpriteRenderer in the world, not on the HUD's canvas, so its scale and
        // position are in world units.
        auto* sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(engine::Sprite::Ring(0.18f));
        sprite->SetColor({1, 0.95f, 0.3f, 0.9f});
        root.transform().SetLocalScale({0.8f, 0.8f, 1});
        root.transform().SetLocalPosition({0, 0, -1});
    });
}
