/*
 * Builds a small demo scene in two halves: a world with a path, a hole, ten balls and a shooter,
 * and a canvas with a title and a Play button. The halves share no pointers: a press finds the
 * hole by its name and sets its "Gulp" trigger. The hole's animation then reports back through the
 * "GulpDone" event, on which HoleSparks emits a burst. Sorting layers are defined first, since the
 * world's renderers refer to them by name.
 */
#include "SceneLoadGameDemo.h"

#include "foundation/KSingletoneAudioController.h"

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The balls' colour index below counts on exactly six entries.
const std::vector<Color> kMarbleColours{
    Color::FromRGBA8(255, 62, 62),  Color::FromRGBA8(17, 135, 255), Color::FromRGBA8(118, 234, 22),
    Color::FromRGBA8(255, 225, 32), Color::FromRGBA8(173, 45, 253), Color::FromRGBA8(255, 153, 0),
};

// Bursts the hole's sparks when its gulp animation ends.
class HoleSparks : public Component {
public:
    void Awake() override {
        // The name must match the event in the hole's animation. The particle system is looked up
        // when the event comes, so the order in which the hole's components are added does not
        // matter.
        AnimationEvents::Register(*this, "GulpDone", [this] {
            if (auto* p = gameObject().GetComponent<ParticleSystem>()) p->Emit(20);
        });
    }
};

Vector3 PathPoint(float t) { return {-2.2f + 4.4f * t, 1.2f * std::sin(t * 2 * Mathf::PI) - 0.5f, 0}; }

void BuildWorld() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // Everything in the world lies at z 0, so the camera stands back from it.
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor(Color::FromRGBA8(24, 32, 58));

    GameObject* path = GameObject::Create("Path");
    auto* line = path->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    // 49 points make 48 segments and include both ends, so the line runs right up to the hole at
    // PathPoint(1).
    for (int i = 0; i <= 48; ++i) points.push_back(PathPoint(static_cast<float>(i) / 48.f));
    line->SetPositions(points);
    line->SetWidth(0.75f, 0.75f);
    line->SetColors(Color::FromRGBA8(70, 58, 40), Color::FromRGBA8(110, 90, 60));
    line->SetSortingLayerName("Background");

    GameObject* hole = GameObject::Create("Hole");
    hole->transform().SetPosition(PathPoint(1));
    hole->transform().SetLocalScale({1.1f, 1.1f, 1});
    auto* ring = hole->AddComponent<SpriteRenderer>();
    ring->SetSprite(Sprite::Ring(0.3f));
    ring->SetColor(Color::FromRGBA8(20, 20, 24));
    ring->SetSortingLayerName("Balls");
    auto* sparks = hole->AddComponent<ParticleSystem>();
    // This is the steady trickle; the burst of 20 from HoleSparks comes on top of it.
    sparks->rateOverTime = 12;
    sparks->startLifetime = {0.6f, 1.2f};
    sparks->startSpeed = {0.4f, 1.0f};
    sparks->startSize = {0.08f, 0.16f};
    sparks->startColor = Color::FromRGBA8(255, 225, 32);
    sparks->colorOverLifetimeEnd = Color{1, 1, 1, 0};
    sparks->SetSortingLayerName("Balls");
    // Keeps the sparks beneath the balls, which use order 10 on the same layer.
    sparks->SetSortingOrder(5);
    // The hole breathes on a timeline from assets and gulps when the button is pressed.
    hole->AddComponent<Animator>()->LoadController("DemoHole");
    hole->AddComponent<HoleSparks>();

    for (int i = 0; i < 10; ++i) {
        GameObject* ball = GameObject::Create("Ball" + std::to_string(i));
        // Ball 0 sits at t = 0.05 and ball 9 at 0.77, so the row ends short of the hole.
        ball->transform().SetPosition(PathPoint(0.05f + 0.08f * static_cast<float>(i)));
        ball->transform().SetLocalScale({0.64f, 0.64f, 1});
        auto* s = ball->AddComponent<SpriteRenderer>();
        s->SetSprite(Sprite::Disc());
        // 7 % 6 is 1, so the index is simply i % 6: 0 to 5 and then 0 to 3 for the ten balls. The
        // 6 must follow the size of kMarbleColours, or the index could run past its end or miss
        // colours.
        s->SetColor(kMarbleColours[static_cast<size_t>(i * 7 % 6)]);
        s->SetSortingLayerName("Balls");
        s->SetSortingOrder(10);
        // Each ball swells from 0.64 to 0.7 and back without end. Ball i starts 0.07 seconds times
        // i late, up to 0.63 for the last, so the pulse travels along the row.
        Tween::Scale(ball->transform(), 0.7f, 0.6f).SetDelay(0.07f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }

    GameObject* shooter = GameObject::Create("Shooter");
    shooter->transform().SetPosition({0, -3.2f, 0});
    shooter->transform().SetLocalScale({1.2f, 0.5f, 1});
    auto* base = shooter->AddComponent<SpriteRenderer>();
    base->SetSprite(Sprite::Square());
    base->SetColor(Color::FromRGBA8(90, 110, 150));
    GameObject* loaded = GameObject::Create("LoadedBall", shooter);
    loaded->transform().SetLocalPosition({0, 1.1f, 0});
    // The ball inherits the shooter's uneven scale of 1.2 by 0.5, and these values undo it: 0.55 *
    // 1.2 = 0.66 and 1.3 * 0.5 = 0.65, close to round. A change to the shooter's scale needs new
    // values here.
    loaded->transform().SetLocalScale({0.55f, 1.3f, 1});
    auto* next = loaded->AddComponent<SpriteRenderer>();
    next->SetSprite(Sprite::Disc());
    next->SetColor(kMarbleColours[1]);
    next->SetSortingOrder(1);
}

void BuildCanvas() {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    GameObject* title = DefaultControls::CreateText(canvas, "Title", "Marble", 72, Color::White());
    auto* titleRt = title->GetComponent<RectTransform>();
    // Anchored to the middle of the top edge, so the negative y moves the title down from there.
    // The subtitle does the same, and the button is anchored to the bottom edge.
    titleRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    titleRt->SetAnchoredPosition({0, -130});
    titleRt->SetSizeDelta({480, 100});
    auto* titleText = title->GetComponent<Text>();
    titleText->SetFontStyle(FontStyle::Bold);

    GameObject* subtitle = DefaultControls::CreateText(canvas, "Subtitle", "a <color=#FFE120>presentation</color> demo", 26,
                                                       Color{0.85f, 0.88f, 1, 1});
    auto* subRt = subtitle->GetComponent<RectTransform>();
    subRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    subRt->SetAnchoredPosition({0, -200});
    subRt->SetSizeDelta({480, 40});

    GameObject* play = DefaultControls::CreateButton(canvas, "ButtonPlay", "Play", {240, 80});
    auto* playRt = play->GetComponent<RectTransform>();
    playRt->SetAnchors({0.5f, 0}, {0.5f, 0});
    playRt->SetAnchoredPosition({0, 130});
    play->GetComponent<Image>()->SetColor(Color::FromRGBA8(118, 234, 22));
    play->FindChild("Text")->GetComponent<Text>()->SetFontSize(34);
    play->FindChild("Text")->GetComponent<Text>()->SetFontStyle(FontStyle::Bold);

    // The listener keeps handles rather than pointers and checks them at each press, since it may
    // run after the title or the button is gone.
    auto titleHandle = titleText->handle<Text>();
    auto playObject = play->handle();
    play->GetComponent<Button>()->onClick.AddListener([titleHandle, playObject] {
        if (auto* t = titleHandle.get()) t->SetText("Let's roll!");
        if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Click1");
        // The name must match the one given in BuildWorld. Looking it up at the press means a
        // missing hole just skips the gulp.
        if (GameObject* hole = GameObject::Find("Hole"))
            if (auto* animator = hole->GetComponent<Animator>()) animator->SetTrigger("Gulp");
        if (auto* p = playObject.get()) {
            // Ends a punch still running from an earlier press, so that quick presses do not leave
            // two tweens working on the same scale.
            Tween::Kill(&p->transform(), true);
            Tween::PunchScale(p->transform(), {0.15f, 0.15f, 0}, 0.4f, 6);
        }
    });

    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlayMusic("FX/Music/MapLoop");

    // The title drops in on start.
    Sequence::Create()
        .Append(Tween::AnchorPos(*titleRt, {0, 40}, 0.6f).From().SetEase(Ease::OutBack))
        .Join(Tween::Fade(*titleText, 0, 0.4f).From());
}

}  // namespace

void BuildSceneLoadGameDemo(Scene&) {
    // Must stay ahead of BuildWorld, which puts its line, ring, sparks and balls on "Background"
    // and "Balls".
    SortingLayers::Define({"Background", "Default", "Balls", "Popup"});
    BuildWorld();
    BuildCanvas();
}
