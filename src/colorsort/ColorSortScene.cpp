/*
 * Builds the colour-sort scene and its bottle template in code. Register hands both builders to
 * the engine under their names, so it has to run before the scene is loaded or a bottle is made
 * from the template. Build creates the camera first, then the canvas with the moves panel, boosts
 * and dead-end panel, and last the controller, which is woken only when its handles and click
 * listeners are set. BuildBottle assembles one bottle from child objects and then gives its
 * BottleController handles to them. Parts refer to each other through handles, not raw pointers.
 */
#include "colorsort/ColorSortScene.h"

#include <string>

#include "colorsort/BottleController.h"
#include "colorsort/ColorSortGame.h"
#include "colorsort/LineLiquid.h"
#include "colorsort/LiquidRenderer.h"
#include "colorsort/VialAnimationListener.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ColorSort {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Color kBackground{0.13f, 0.10f, 0.22f, 1};
constexpr Color kGlass{0.80f, 0.88f, 1.00f, 0.22f};
constexpr Color kRim{0.85f, 0.92f, 1.00f, 0.65f};
constexpr Color kCork{0.62f, 0.42f, 0.24f, 1};
constexpr Color kPanel{0.22f, 0.18f, 0.36f, 0.95f};

// The liquid set-up for capacity 4: four clear slots and a full fill.
engine::MaterialPtr LiquidMaterial4() {
    // Built on the first call and shared from then on, so a change made to this material reaches
    // every holder of the pointer.
    static engine::MaterialPtr material = [] {
        auto m = std::make_shared<engine::Material>("ColorSortLiquid4");
        for (int i = 1; i <= 4; ++i) m->SetColor("_Color" + std::to_string(i), Color::Clear());
        m->SetFloat("_FillAmount", LiquidRenderer::kFullFill);
        return m;
    }();
    return material;
}

// The square sprite gets its size from the local scale, and a higher `order` is drawn in front of
// a lower one.
engine::SpriteRenderer* Picture(GameObject& parent, const char* name, Vector3 at, Vector2 size, Color color,
                                int order) {
    GameObject* o = GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale({size.x, size.y, 1});
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->SetSprite(engine::Sprite::Square());
    s->SetColor(color);
    s->SetSortingOrder(order);
    return s;
}

// An empty child object: its position moves and turns with the parent, so it stays at the same
// spot on the bottle.
GameObject* Marker(GameObject& parent, const char* name, Vector3 at) {
    GameObject* o = GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(at);
    return o;
}

engine::Button* MakeButton(GameObject* parent, const char* name, const char* label, Vector2 anchor,
                           Vector2 size, Vector2 position) {
    GameObject* o = engine::DefaultControls::CreateButton(parent, name, label, size);
    engine::PlaceAtKeepingPivot(o, anchor, size, position);
    return o->GetComponent<engine::Button>();
}

}  // namespace

void ColorSortScene::Register() {
    engine::Templates::Register(kBottleTemplate, BuildBottle);
    engine::SceneManager::Register(ColorSortGame::kSceneName, Build);
}

void ColorSortScene::BuildBottle(GameObject& root) {
    auto* bottle = root.AddComponent<BottleController>();
    auto* collider = root.AddComponent<engine::BoxCollider2D>();
    // At scale 1 this is narrower than the 0.5 column step and lower than the 1.5 row step of
    // ColorSortGameLogic::OrderBottles, so the tap areas of neighbouring bottles do not overlap.
    collider->size = {0.42f, 1.05f};
    auto* animator = root.AddComponent<engine::Animator>();
    animator->LoadController("ColorSortBottle");
    auto* listener = root.AddComponent<VialAnimationListener>();
    listener->btl = bottle->handle<BottleController>();

    // Sorting orders stack the bottle from back to front: glass 0, liquid 1, shine and rim 2, cork
    // 3. The liquid thus shows in front of the glass and behind the highlights.
    engine::SpriteRenderer* glass = Picture(root, "Glass", {0, -0.04f, 0}, {0.30f, 0.88f}, kGlass, 0);
    GameObject* liquidObject = GameObject::Create("Liquid", &root);
    auto* liquid = liquidObject->AddComponent<LiquidRenderer>();
    liquid->SetSortingOrder(1);
    engine::SpriteRenderer* shine =
        Picture(root, "Shine", {-0.09f, -0.04f, 0}, {0.035f, 0.66f}, {1, 1, 1, 0.28f}, 2);
    engine::SpriteRenderer* rim = Picture(root, "Rim", {0, 0.42f, 0}, {0.36f, 0.05f}, kRim, 2);
    engine::SpriteRenderer* cork = Picture(root, "Cork", {0, 0.5f, 0}, {0.2f, 0.14f}, kCork, 3);
    // A new bottle starts open, with its cork hidden.
    cork->gameObject().SetActive(false);

    GameObject* streamObject = GameObject::Create("Stream", &root);
    auto* line = streamObject->AddComponent<engine::LineRenderer>();
    line->SetWidth(0.06f, 0.05f);
    // Far above the bottle's own orders of 0 to 3, so the stream is drawn in front of neighbouring
    // bottles as well. The line stays disabled until something pours.
    line->SetSortingOrder(50);
    line->SetEnabled(false);
    auto* stream = streamObject->AddComponent<LineLiquid>();
    stream->lRenderer = line->handle<engine::LineRenderer>();

    // The single entry is for capacity 4 and goes with the four colour slots of its material;
    // another capacity needs an entry and a material of its own.
    bottle->bottleAmounts = {{4, LiquidMaterial4(), {{0, 0}, {1, 0.75f}}}};
    // The stream is left out of this list, since it is a line and not a sprite; the bottle reaches
    // it through lRenderer.
    bottle->sprites = {glass->handle<engine::SpriteRenderer>(), liquid->handle<engine::SpriteRenderer>(),
                       shine->handle<engine::SpriteRenderer>(), rim->handle<engine::SpriteRenderer>(),
                       cork->handle<engine::SpriteRenderer>()};
    bottle->col = collider->handle<engine::BoxCollider2D>();
    // The left and right markers mirror each other across x = 0, so a change to one side needs the
    // same change on the other.
    bottle->leftPourPosition = Marker(root, "LeftPourPosition", {-0.43f, 0.62f, 0})->handle();
    bottle->rightPourPosition = Marker(root, "RightPourPosition", {0.43f, 0.62f, 0})->handle();
    bottle->leftPour = Marker(root, "LeftPour", {-0.1f, 0.45f, 0})->handle();
    bottle->rightPour = Marker(root, "RightPour", {0.1f, 0.45f, 0})->handle();
    bottle->bottleLiquid = liquid->handle<engine::SpriteRenderer>();
    bottle->root = root.handle();
    bottle->lRenderer = stream->handle<LineLiquid>();
    bottle->bottleAnimation = animator->handle<engine::Animator>();
}

void ColorSortScene::CreateCamera(const engine::Color& background) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Bottles are laid out at z 0, so the camera stands back from them on the z axis.
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(background);
    // Lets pointer events reach 2D colliders, which is how a tap finds a bottle's BoxCollider2D.
    // The canvas buttons do not depend on it.
    cameraObject->AddComponent<engine::Physics2DRaycaster>();
}

void ColorSortScene::Build(engine::Scene&) {
    // The camera has to exist before the controller wakes, because the rules engine takes the main
    // camera in its constructor and sizes it to the grid.
    CreateCamera(kBackground);

    GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});

    GameObject* movesPanel = engine::DefaultControls::CreateImage(canvas, "MovesPanel", {190, 92}, kPanel);
    engine::PlaceAtKeepingPivot(movesPanel, {0.5f, 1}, {190, 92}, {0, -66});
    GameObject* movesLabel =
        engine::DefaultControls::CreateText(movesPanel, "MovesLabel", "Moves", 22, {0.8f, 0.8f, 1, 1});
    engine::PlaceAtKeepingPivot(movesLabel, {0.5f, 0.5f}, {180, 30}, {0, 24});
    GameObject* moves = engine::DefaultControls::CreateText(movesPanel, "MovesLeft", "0", 44);
    engine::PlaceAtKeepingPivot(moves, {0.5f, 0.5f}, {180, 54}, {0, -12});

    engine::Button* settings =
        MakeButton(canvas, "SettingsButton", "Settings", {1, 1}, {120, 54}, {-74, -44});

    GameObject* boosts = GameObject::Create("Boosts", canvas);
    // Stretched over the whole canvas, so that the bottom-centre anchors of the buttons below
    // refer to the screen's edge and not to a small box.
    boosts->AddComponent<engine::RectTransform>()->Stretch();
    // Buttons 156 wide at a step of 170 leave gaps of 14. The row takes 496 of the canvas's 540
    // units, so a fourth button of this size would not fit.
    engine::Button* addMoves =
        MakeButton(boosts, "AddMovesButton", "+5 Moves", {0.5f, 0}, {156, 70}, {-170, 70});
    engine::Button* addVial = MakeButton(boosts, "AddVialButton", "+1 Bottle", {0.5f, 0}, {156, 70}, {0, 70});
    engine::Button* undo = MakeButton(boosts, "UndoButton", "Undo", {0.5f, 0}, {156, 70}, {170, 70});

    // The dead end: a backdrop that takes every tap, and the ways out.
    GameObject* dead = engine::DefaultControls::CreatePanel(canvas, "NoMoreMoves", {0, 0, 0, 0.55f});
    GameObject* box = engine::DefaultControls::CreateImage(dead, "Box", {440, 330}, kPanel);
    engine::PlaceAtKeepingPivot(box, {0.5f, 0.5f}, {440, 330}, {0, 0});
    GameObject* title = engine::DefaultControls::CreateText(box, "Title", "No more moves", 36);
    engine::PlaceAtKeepingPivot(title, {0.5f, 1}, {420, 60}, {0, -50});
    // The three ways out are 60 high and 70 apart, which leaves gaps of 10 between them.
    engine::Button* deadVial = MakeButton(box, "AddVialButton", "+1 Bottle", {0.5f, 1}, {300, 60}, {0, -120});
    engine::Button* deadUndo = MakeButton(box, "UndoButton", "Undo", {0.5f, 1}, {300, 60}, {0, -190});
    engine::Button* giveUp = MakeButton(box, "GiveUpButton", "Give up", {0.5f, 1}, {300, 60}, {0, -260});
    // Hidden until needed, children included; the controller reaches the panel through
    // noMoreMovesRoot.
    dead->SetActive(false);

    // The controller starts when its object wakes, after its references are in place.
    GameObject* controllerObject = GameObject::Create(ColorSortGame::kSceneName);
    controllerObject->SetActive(false);
    auto* game = controllerObject->AddComponent<ColorSortGame>();
    game->bottleTemplate = kBottleTemplate;
    game->movesLeft = moves->GetComponent<engine::Text>()->handle<engine::Text>();
    game->addVialButton = addVial->gameObject().handle();
    game->settingsButton = settings->handle<engine::Button>();
    game->noMoreMovesRoot = dead->handle();
    // Two objects bear the name AddVialButton, one among the boosts and one in the panel, so the
    // controller is given a handle to each rather than looking them up by name.
    game->noMoreMovesVialButton = deadVial->gameObject().handle();
    auto gameH = game->handle<ColorSortGame>();
    // Wraps a ColorSortGame method as a click listener. The handle and the method pointer are
    // captured by value, because the listeners outlive this function, and a click after the
    // controller is gone does nothing.
    auto on = [gameH](void (ColorSortGame::*action)()) {
        return [gameH, action] {
            if (auto* g = gameH.get()) (g->*action)();
        };
    };
    addMoves->onClick.AddListener(on(&ColorSortGame::AddMoves));
    addVial->onClick.AddListener(on(&ColorSortGame::AddVial));
    undo->onClick.AddListener(on(&ColorSortGame::AddUndo));
    deadVial->onClick.AddListener(on(&ColorSortGame::AddVial));
    // Unlike the undo among the boosts, this one also closes the panel. It does so before AddUndo
    // runs, so whatever AddUndo does to the panel comes last and stands.
    deadUndo->onClick.AddListener([gameH] {
        if (auto* g = gameH.get()) {
            if (auto* panel = g->noMoreMovesRoot.get()) panel->SetActive(false);
            g->AddUndo();
        }
    });
    giveUp->onClick.AddListener(on(&ColorSortGame::GiveUp));
    // Awake runs from here, so whatever it relies on has to be created and assigned above this
    // line.
    controllerObject->SetActive(true);
}

}  // namespace ColorSort
