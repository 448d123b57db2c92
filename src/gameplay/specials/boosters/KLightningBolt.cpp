/*
 * Draws the boosters' lightning in two ways and registers the templates for it. KLightningBolt
 * places particles and KColorChangerBolt sets line points, on one pattern: OnEnable draws random
 * factors and starts the routine that ends the bolt, then LateUpdate redraws the whole shape from
 * Perlin noise at the current time. Both can take the LightningBoltTarget object as their far end.
 * Values derived from the point count are settled in OnEnable, so a later change of the count
 * needs the setup again.
 */
#include "gameplay/specials/boosters/KLightningBolt.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/boosters/BoosterParts.h"

namespace {

using BoosterParts::EffectsRandom;

engine::GameObject* BoltOrigin() {
    return engine::GameObject::Find("LightningBoltTarget");
}

engine::Vector3 PointAt(engine::Vector3 from, engine::Vector3 to, float u) {
    return engine::Vector3::Lerp(from, to, std::clamp(u, 0.0f, 1.0f));
}

}  // namespace

// ---- Lightning bolt ------------------------------------------------------------------------------

void KLightningBolt::OnEnable() {
    SetUpParticles();
}

void KLightningBolt::SetUpParticles() {
    auto& random = EffectsRandom();
    // A target given beforehand is kept; an empty one falls back to the storm's origin, so a
    // spawner can aim the bolt elsewhere.
    if (!target)
        if (engine::GameObject* origin = BoltOrigin()) target = origin->handle();
    scale = random.Range(0.5f, 2.0f);
    auto* system = mainParticleSystem.get();
    if (!system) {
        system = gameObject().GetComponent<engine::ParticleSystem>();
        if (!system) system = gameObject().AddComponent<engine::ParticleSystem>();
        mainParticleSystem = system->handle<engine::ParticleSystem>();
    }
    system->maxParticles = zigs;
    system->rateOverTime = 0;
    system->loop = false;
    system->startSpeed = {0, 0};
    // Particles outlast the bolt by a second: by default DestroyBolt acts after 0.6 s while they
    // live 1.6 s, so no point expires while the bolt is still shown.
    system->startLifetime = {time + 1, time + 1};
    system->Emit(zigs);
    system->Play();
    oneOverZigs = 1.0f / static_cast<float>(zigs);
    // Made once and kept when the object is enabled again, while the factors below are drawn anew
    // each time. The random seed gives bolts of the same age different shapes.
    if (!noise) noise = std::make_unique<engine::PerlinNoise>(static_cast<uint64_t>(random.NextUInt32()));
    randomX = random.Range(0.0f, 1.0f);
    randomY = random.Range(1.0f, 2.0f);
    randomAlpha = random.Range(0.5f, 1.0f);
    StartCoroutine(DestroyBolt(time));
}

void KLightningBolt::RenderBolt() {
    RenderBoltAt(engine::Time::time());
}

// The bolt starts at the target and runs towards this object, so index 0 is the still end. Without
// a particle system, a target or noise nothing is drawn.
void KLightningBolt::RenderBoltAt(float t) {
    engine::ParticleSystem* system = mainParticleSystem.get();
    engine::GameObject* end = target.get();
    if (!system || !end || !noise) return;
    const float tx = t * speed * randomX;
    const float ty = t * speed * randomY;
    const float ta = randomAlpha * t * speed * 1.2f * 2.5f;
    const float n = std::clamp(noise->Noise(ta), 0.0f, 1.0f);
    const engine::Vector3 from = end->transform().position();
    const engine::Vector3 to = transform().position();
    system->GetParticles(points_);
    points_.resize(static_cast<size_t>(zigs));
    const float alpha = std::round(255.0f * n) / 255.0f;
    for (int i = 0; i < zigs; ++i) {
        const float u = static_cast<float>(i) * oneOverZigs;
        const engine::Vector3 p = PointAt(from, to, u);
        auto& particle = points_[static_cast<size_t>(i)];
        // The jitter is noise times scale times u. With 100 zigs and scale 1, index 0 does not
        // move, index 50 moves by half the noise value and index 99 by 0.99 of it. x and y sample
        // the noise at different offsets, so they do not move in step.
        particle.position = {p.x + noise->Noise(tx + p.x, tx + p.y, tx + p.z) * scale * u,
                             p.y + noise->Noise(ty + p.x, ty + p.y, ty + p.z) * scale * u};
        particle.velocity = {0, 0};
        particle.size = startSize + (endSize - startSize) * u;
        particle.color = {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, alpha};
        particle.age = 0;
        particle.lifetime = time + 1;
    }
    system->SetParticles(points_);
    // The sparks have full alpha from a sample of 1/6 upwards and fade below that: 0.1 gives 0.6.
    if (engine::ParticleSystem* spark = sparks.get()) spark->startColor = {1, 1, 1, std::min(1.0f, 6 * n)};
}

void KLightningBolt::LateUpdate() {
    RenderBolt();
}

engine::Routine KLightningBolt::DestroyBolt(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    engine::GameObject::Destroy(&gameObject());
}

// ---- Colour-change bolt --------------------------------------------------------------------------

std::vector<int> KColorChangerBolt::Envelope(int ziggz) {
    std::vector<int> envelope(static_cast<size_t>(std::max(0, ziggz)));
    int sum = 0;
    for (int j = 0; j < ziggz; ++j) sum += j;
    const int m = ziggz > 0 ? sum / ziggz : 0;
    // m is the mean index rounded down, and the peak of the rise. Later entries subtract one that
    // is already filled, so the loop must run upwards. For 10 points the sum is 45 and m is 4,
    // which gives 0 1 2 3 4 3 2 1 0 1.
    for (int j = 0; j < ziggz; ++j)
        envelope[static_cast<size_t>(j)] = j <= m ? j : m - envelope[static_cast<size_t>(j - m)];
    return envelope;
}

void KColorChangerBolt::OnEnable() {
    auto& random = EffectsRandom();
    if (electricBolts.empty())
        for (auto* line : gameObject().GetComponentsInChildren<engine::LineRenderer>(true))
            electricBolts.push_back(line->handle<engine::LineRenderer>());
    // Outside a tutorial, each enabling looks the origin up again and replaces a target set
    // earlier; a tutorial copy keeps the one it was given.
    if (!tutorial)
        if (engine::GameObject* origin = BoltOrigin()) target = origin->handle();
    const size_t lines = electricBolts.size();
    // One factor per line, in step with electricBolts: RenderLineAt checks its index against that
    // list alone, so a line added later needs its factors too.
    randomX.assign(lines, 0);
    randomY.assign(lines, 0);
    randomZ.assign(lines, 0);
    for (size_t i = 0; i < lines; ++i) {
        if (engine::LineRenderer* line = electricBolts[i].get()) {
            line->SetPositionCount(Ziggz);
            line->SetSortingLayerName("Effects");
            line->SetSortingOrder(20);
        }
        randomX[i] = random.Range(0.1f, 1.0f);
        randomY[i] = random.Range(1.0f, 2.0f);
        randomZ[i] = random.Range(2.0f, 3.0f);
    }
    OneOverZiggz = 1.0f / static_cast<float>(Ziggz);
    if (!noise) noise = std::make_unique<engine::PerlinNoise>(static_cast<uint64_t>(random.NextUInt32()));
    // RenderLineAt reads this table for every index below Ziggz, so a larger Ziggz needs a new
    // envelope and a new OneOverZiggz.
    sineArray = Envelope(Ziggz);
    _sum = Ziggz * (Ziggz - 1) / 2;
    StartCoroutine(DestroyMe());
}

void KColorChangerBolt::RenderLine(int index) {
    RenderLineAt(index, engine::Time::time());
}

void KColorChangerBolt::RenderLineAt(int index, float t) {
    engine::GameObject* end = target.get();
    if (!end || !noise || index < 0 || static_cast<size_t>(index) >= electricBolts.size()) return;
    engine::LineRenderer* line = electricBolts[static_cast<size_t>(index)].get();
    if (!line) return;
    const float cx = t * Speed * randomX[static_cast<size_t>(index)];
    const float cy = t * Speed * randomY[static_cast<size_t>(index)];
    const engine::Vector3 self = transform().position();
    const engine::Vector3 other = end->transform().position();
    const engine::Vector3 start = switchDirection ? self : other;
    const engine::Vector3 finish = switchDirection ? other : self;
    std::vector<engine::Vector3> points(static_cast<size_t>(Ziggz));
    for (int i = 0; i < Ziggz; ++i) {
        const engine::Vector3 p = PointAt(start, finish, static_cast<float>(i) * OneOverZiggz);
        const engine::Vector3 offset{noise->Noise(cx + p.x, cx + p.y, cx + p.z),
                                     noise->Noise(cy + p.x, cy + p.y, cy + p.z), 0};
        // With the default 10 points, the envelope's peak of 4 lets 0.8 * 0.1 * 4 = 0.32 of the
        // noise through.
        points[static_cast<size_t>(i)] =
            p + offset * (Scale * OneOverZiggz * static_cast<float>(sineArray[static_cast<size_t>(i)]));
    }
    line->SetWidth(0.1f, EffectsRandom().Range(0.3f, 0.5f));
    line->SetPositions(std::move(points));
    const engine::Color halved{startWithColor.r / 2, startWithColor.g / 2, startWithColor.b / 2, startWithColor.a / 2};
    line->SetColors(halved, endWithColor);
}

void KColorChangerBolt::LateUpdate() {
    for (int i = 0; i < static_cast<int>(electricBolts.size()); ++i) RenderLine(i);
}

engine::Routine KColorChangerBolt::DestroyMe() {
    if (tutorial) co_return;
    co_await engine::WaitForSeconds(1.5f);
    engine::Color tint = engine::Color::White();
    // The blast is a separate effect, so the carrier's colour has to be copied onto it; with no
    // carrier it is white.
    if (engine::ParticleSystem* carrier = colorExplosion.get()) tint = carrier->startColor;
    if (engine::GameObject* blast =
            KTextureResources::SpawnEffect(colorExplosionTemplate, nullptr, transform().position(), true))
        if (auto* particles = blast->GetComponent<engine::ParticleSystem>()) particles->startColor = tint;
    engine::GameObject::Destroy(&gameObject());
}

void KBoltOrigin::LateUpdate() {
    if (const engine::Camera* camera = view.get()) {
        const engine::Vector3 top = camera->ViewportToWorldPoint({0.5f, 0.97f, 0});
        // The viewport point lies 3% below the top edge, and z is set to 0 whatever the camera's
        // depth. With no camera the origin stays where it is.
        transform().SetPosition({top.x, top.y, 0});
    }
}

// ---- Templates -----------------------------------------------------------------------------------

namespace BoosterEffects {

void RegisterTemplates() {
    RegisterLooks();
    engine::Templates::Register("LightningBolt", [](engine::GameObject& root) {
        auto* system = root.AddComponent<engine::ParticleSystem>();
        system->playOnAwake = false;
        system->rateOverTime = 0;
        system->startColor = {1.6f, 1.8f, 2.0f, 1};
        system->SetSortingLayerName("Effects");
        root.AddComponent<KLightningBolt>()->mainParticleSystem = system->handle<engine::ParticleSystem>();
    });
    engine::Templates::Register("ColorChangerBolt", [](engine::GameObject& root) {
        for (int i = 0; i < 2; ++i) engine::GameObject::Create("Bolt" + std::to_string(i), &root)->AddComponent<engine::LineRenderer>();
        auto* carrier = engine::GameObject::Create("ColorExplosion", &root)->AddComponent<engine::ParticleSystem>();
        carrier->playOnAwake = false;
        carrier->rateOverTime = 0;
        carrier->gameObject().SetActive(false);
        auto* bolt = root.AddComponent<KColorChangerBolt>();
        bolt->colorExplosion = carrier->handle<engine::ParticleSystem>();
    });
    // The burst alone feeds this effect: 18 particles at time 0, each gone within 0.6 s. The name
    // is also the default in KColorChangerBolt and KLineRendererBolt, so a rename has to reach
    // both.
    engine::Templates::Register("ColorChangeExplosion", [](engine::GameObject& root) {
        auto* spray = root.AddComponent<engine::ParticleSystem>();
        spray->loop = false;
        spray->rateOverTime = 0;
        spray->bursts = {{0, 18}};
        spray->duration = 0.4f;
        spray->startLifetime = {0.3f, 0.6f};
        spray->startSpeed = {1.5f, 3.0f};
        spray->startSize = {0.08f, 0.16f};
        spray->colorOverLifetimeEnd = {1, 1, 1, 0};
        spray->SetSortingLayerName("Effects");
    });
}

}  // namespace BoosterEffects
