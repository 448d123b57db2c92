#include "gameplay/KHUDView.h"

#include <array>
#include <string>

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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/Booster.h"
#include "gameplay/KHUD.h"
#include "gameplay/KScoreLabel.h"
#include "gameplay/LevelProgressBar.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

namespace {

const Color kPanel{0.08f, 0.1f, 0.2f, 0.78f};
const Color kGold{1, 0.8f, 0.2f, 1};
const Color kDim{0.25f, 0.27f, 0.35f, 1};

// An element placed at `anchor` of its parent (pivot the same unless given), offset by `at`.
RectTransform* Place(GameObject* o, Vector2 anchor, Vector2 at, Vector2 size) {
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

GameObject* Node(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    Place(o, anchor, at, size);
    return o;
}

Image* Picture(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
               Color color, engine::SpritePtr sprite = nullptr, bool raycast = false) {
    GameObject* o = Node(parent, name, anchor, at, size);
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    if (sprite) image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(raycast);
    return image;
}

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
    Place(o, anchor, at, box);
    auto* t = o->GetComponent<engine::Text>();
    t->SetAlignment(align);
    t->SetFontStyle(engine::FontStyle::Bold);
    return t;
}

Image* Fill(Image* image, Image::FillMethod method, float amount) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(method);
    image->SetFillOrigin(0);
    image->SetFillAmount(amount);
    return image;
}

engine::Button* MakeButton(GameObject* o) {
    auto* button = o->AddComponent<engine::Button>();
    if (auto* image = o->GetComponent<Image>()) {
        image->SetRaycastTarget(true);
        button->SetTargetGraphic(image);
    }
    return button;
}

void BuildTopBar(GameObject* inGame) {
    GameObject* bar = Node(inGame, "TopBar", {0.5f, 1}, {0, 0}, {0, 150});
    auto* rt = bar->GetComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetSizeDelta({0, 150});
    bar->AddComponent<Image>()->SetColor(kPanel);

    Label(bar, "LevelNumber", "1", 40, {0, 0.5f}, {20, 10}, {100, 70});

    GameObject* stars =
        Rounded(bar, "Stars", {0, 0.5f}, {130, 10}, {240, 34}, kDim)->gameObject().handle().get();
    Image* fill = Picture(stars, "Fill", {0, 0.5f}, {0, 0}, {240, 34}, kGold);
    Fill(fill, Image::FillMethod::Horizontal, 0.25f);
    // Stars sit where the fill passes their thresholds.
    const float at[3] = {0.40f, 0.62f, 0.85f};
    for (int k = 0; k < 3; ++k) {
        Picture(stars, "Slot" + std::to_string(k + 1), {at[k], 0.5f}, {0, 0}, {40, 40}, kPanel,
                engine::Sprite::Disc());
        Image* star = Picture(stars, "Star" + std::to_string(k + 1), {at[k], 0.5f}, {0, 0}, {46, 46}, kGold,
                              engine::Sprite::Disc());
        star->gameObject().SetActive(false);
    }

    Label(bar, "Score", "0", 52, {0.5f, 0.5f}, {0, 18}, {300, 80});

    Image* timeBar = Rounded(bar, "TimeBar", {0.5f, 0}, {0, 14}, {320, 14}, kDim);
    Fill(Rounded(&timeBar->gameObject(), "Fill", {0, 0.5f}, {0, 0}, {320, 14}, {0.4f, 0.85f, 1, 1}),
         Image::FillMethod::Horizontal, 0);

    GameObject* goal = Node(bar, "Goal", {1, 0.5f}, {-110, 10}, {180, 70});
    Picture(goal, "Icon", {0, 0.5f}, {0, 0}, {60, 60}, {0.55f, 0.9f, 1, 1}, engine::Sprite::Disc());
    Label(goal, "Text", "", 38, {1, 0.5f}, {0, 0}, {115, 70}, engine::TextAnchor::MiddleLeft);

    Image* settings = Rounded(bar, "Settings", {1, 0.5f}, {-20, 10}, {76, 76}, {0.3f, 0.35f, 0.55f, 1});
    Label(&settings->gameObject(), "Text", "II", 36, {0.5f, 0.5f}, {0, 0}, {76, 76});
    MakeButton(&settings->gameObject());

    Image* howTo = Rounded(bar, "EventHowTo", {1, 0}, {-20, -60}, {56, 56}, {0.3f, 0.35f, 0.55f, 1});
    Label(&howTo->gameObject(), "Text", "?", 32, {0.5f, 0.5f}, {0, 0}, {56, 56});
    MakeButton(&howTo->gameObject());
}

void BuildBooster(GameObject* parent, const std::string& name, float x, Color color) {
    Image* face = Rounded(parent, name, {1, 0}, {x, 0}, {120, 120}, {0.16f, 0.18f, 0.3f, 0.92f});
    GameObject* root = &face->gameObject();
    MakeButton(root);
    Picture(root, "Icon", {0.5f, 0.5f}, {0, 0}, {78, 78}, color, engine::Sprite::Disc());

    Image* lock = Rounded(root, "Lock", {0.5f, 0.5f}, {0, 0}, {120, 120}, {0.05f, 0.05f, 0.08f, 0.72f});
    Label(&lock->gameObject(), "Text", "LOCK", 24, {0.5f, 0.5f}, {0, 0}, {120, 40});

    GameObject* marks = Node(root, "Indicators", {0.5f, 0.5f}, {0, 0}, {120, 120});
    Image* amount =
        Picture(marks, "Amount", {1, 0}, {6, -6}, {46, 46}, {0.9f, 0.2f, 0.25f, 1}, engine::Sprite::Disc());
    Label(&amount->gameObject(), "Text", "0", 26, {0.5f, 0.5f}, {0, 0}, {46, 46});
    Image* add =
        Picture(marks, "Add", {1, 0}, {6, -6}, {46, 46}, {0.2f, 0.75f, 0.3f, 1}, engine::Sprite::Disc());
    Label(&add->gameObject(), "Text", "+", 34, {0.5f, 0.5f}, {0, 0}, {46, 46});
    Image* free = Picture(marks, "Free", {1, 0}, {6, -6}, {46, 46}, kGold, engine::Sprite::Disc());
    Label(&free->gameObject(), "Text", "FREE", 14, {0.5f, 0.5f}, {0, 0}, {46, 46},
          engine::TextAnchor::MiddleCenter, Color::Black());
    add->gameObject().SetActive(false);
    free->gameObject().SetActive(false);

    Image* cancel = Rounded(root, "Cancel", {0.5f, 0.5f}, {0, 0}, {120, 120}, {0.75f, 0.15f, 0.15f, 0.85f});
    Label(&cancel->gameObject(), "Text", "X", 56, {0.5f, 0.5f}, {0, 0}, {120, 120});
    MakeButton(&cancel->gameObject());

    for (const char* glow : {"Glow", "GlowBlast"}) {
        Image* g = Picture(root, glow, {0.5f, 0.5f}, {0, 0}, {150, 150}, {1, 1, 0.6f, 0.35f},
                           engine::Sprite::Ring(0.25f));
        g->gameObject().SetActive(false);
    }
    cancel->gameObject().SetActive(false);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->LoadController("Booster");
    root->AddComponent<Booster>();
}

void BuildBoosters(GameObject* inGame) {
    GameObject* row = Node(inGame, "Boosters", {1, 0}, {-24, 24}, {3 * 120 + 2 * 16, 120});
    BuildBooster(row, "BoosterRed", -2 * 136, {1, 0.32f, 0.28f, 1});
    BuildBooster(row, "BoosterGreen", -136, {0.56f, 0.95f, 0.24f, 1});
    BuildBooster(row, "BoosterBlue", 0, {0.23f, 0.82f, 1, 1});

    Image* pre =
        Rounded(inGame, "PreLevelBooster", {0, 0}, {24, 24}, {120, 120}, {0.16f, 0.18f, 0.3f, 0.92f});
    MakeButton(&pre->gameObject());
    Picture(&pre->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {78, 78}, {0.9f, 0.5f, 1, 1},
            engine::Sprite::Ring(0.35f));
    Image* cancel =
        Rounded(&pre->gameObject(), "Cancel", {0.5f, 0.5f}, {0, 0}, {120, 120}, {0.75f, 0.15f, 0.15f, 0.85f});
    Label(&cancel->gameObject(), "Text", "X", 56, {0.5f, 0.5f}, {0, 0}, {120, 120});
    MakeButton(&cancel->gameObject());
    cancel->gameObject().SetActive(false);

    Node(inGame, "ChakraLocation", {0, 0}, {170, 60}, {80, 80});
}

// One picture per goal kind: clear-all, dragonfly, timed, boss.
std::array<engine::SpritePtr, 4> GoalIcons() {
    return {engine::Sprite::Disc(), engine::Sprite::Ring(0.3f), engine::Sprite::Ring(0.12f),
            engine::Sprite::Square()};
}

engine::ParticleSystem* Particles(GameObject* parent, const std::string& name, float rate) {
    GameObject* o = Node(parent, name, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->rateOverTime = rate;
    p->startColor = {1, 0.95f, 0.7f, 1};
    p->SetRandomSeed(7);
    p->Stop(true);
    return p;
}

void BuildGoalBar(GameObject* inGame) {
    // Runs down the left edge between the top bar (and the bar's icon) and the bottom buttons.
    Image* back = Rounded(inGame, "GoalBar", {0, 0}, {0, 0}, {44, 0}, kDim);
    GameObject* root = &back->gameObject();
    auto* rt = root->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 1});
    rt->SetPivot({0, 0});
    rt->SetOffsetMin({24, 200});
    rt->SetOffsetMax({68, -262});
    Image* fill = Picture(root, "Fill", {0.5f, 0}, {0, 0}, {0, 0}, {0.3f, 0.85f, 0.45f, 1});
    fill->gameObject().GetComponent<RectTransform>()->Stretch();
    Fill(fill, Image::FillMethod::Vertical, 0);
    GameObject* line = Node(&fill->gameObject(), "Line", {0.5f, 0}, {0, 0}, {52, 6});
    line->AddComponent<Image>()->SetColor({1, 1, 1, 0.9f});
    const char* particles[7] = {"EdgeDust",  "FillStream", "Sprinkle1", "Sprinkle2",
                                "Sprinkle3", "Sprinkle4",  "EndBurst"};
    for (const char* name : particles) Particles(line, name, 12);
    Image* glow = Picture(root, "Glow", {0.5f, 0}, {0, 0}, {0, 0}, {1, 1, 1, 0});
    glow->gameObject().GetComponent<RectTransform>()->Stretch();
    Fill(glow, Image::FillMethod::Vertical, 0);
    Picture(root, "Icon", {0.5f, 1}, {0, 70}, {60, 60}, {0.55f, 0.9f, 1, 1}, engine::Sprite::Disc())
        ->gameObject()
        .GetComponent<RectTransform>()
        ->SetPivot({0.5f, 0.5f});
    Label(root, "Text", "", 26, {0.5f, 1}, {0, 40}, {120, 36}, engine::TextAnchor::MiddleCenter);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->LoadController("LevelProgressBar");
    auto* goal = root->AddComponent<LevelProgressBar>();
    goal->BindParts();
    goal->icons = GoalIcons();
}

void BuildDebug(GameObject* inGame) {
    GameObject* debug = Node(inGame, "Debug", {1, 1}, {-20, -170}, {150, 120});
    for (int i = 0; i < 2; ++i) {
        const std::string name = i == 0 ? "PassLevel" : "FailLevel";
        Image* b = Rounded(debug, name, {1, 1}, {0, -62.0f * static_cast<float>(i)}, {150, 54},
                           i == 0 ? Color{0.2f, 0.6f, 0.3f, 1} : Color{0.7f, 0.25f, 0.25f, 1});
        Label(&b->gameObject(), "Text", i == 0 ? "PASS" : "FAIL", 26, {0.5f, 0.5f}, {0, 0}, {150, 54});
        MakeButton(&b->gameObject());
        b->gameObject().SetActive(false);
    }
}

}  // namespace

void KHUDView::Build(GameObject& root) {
    if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    scaler->matchWidthOrHeight = 0.5f;

    GameObject* inGame = GameObject::Create("InGame", &root);
    inGame->AddComponent<RectTransform>()->Stretch();
    BuildTopBar(inGame);
    BuildBoosters(inGame);
    BuildGoalBar(inGame);
    BuildDebug(inGame);
}

void KHUDView::RegisterTemplates() {
    engine::Templates::Register("HUD", [](GameObject& root) {
        Build(root);
        auto* hud = root.AddComponent<KHUD>();
        const auto icons = GoalIcons();
        hud->destroyAllImage = icons[0];
        hud->dragonflyImage = icons[1];
        hud->timerImage = icons[2];
        hud->vizozudImage = icons[3];
    });
    engine::Templates::Register("ScoreLabel", [](GameObject& root) {
        Place(&root, {0.5f, 0.5f}, {0, 0}, {420, 130});
        root.AddComponent<engine::CanvasGroup>();
        Label(&root, "Text", "", 40, {0.5f, 0.5f}, {0, 0}, {420, 130}, engine::TextAnchor::MiddleCenter,
              kGold);
        root.AddComponent<engine::Animator>()->LoadController("ScoreLabel");
        root.AddComponent<KScoreLabel>();
    });
    engine::Templates::Register("ThunderBall", [](GameObject& root) {
        auto* sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(engine::Sprite::Ring(0.18f));
        sprite->SetColor({1, 0.95f, 0.3f, 0.9f});
        root.transform().SetLocalScale({0.8f, 0.8f, 1});
        root.transform().SetLocalPosition({0, 0, -1});
    });
}
