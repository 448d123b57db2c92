#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/render/Sprite.h"

class Booster;
class KBall;
namespace engine {
class SpriteRenderer;
}

// What the in-level boosters share: the HUD's buttons and cancel marks, the burst emitters, the
// shaker and the view test that ends a booster marble leaving the screen.
namespace BoosterParts {

enum class Emitter { Common, Booster2, Booster3 };

void SetButtonsInteractable(bool on);
// Shows (or hides) the cancel mark of the blue (1), green (2) or red (3) button.
void SetCancelIndicator(int index, bool on);
void CountUse(int index);
// "booster <name> <what>" in the level's trace.
void Trace(const std::string& booster, const std::string& what);
void SetCurrentEmitter(Emitter emitter);
void ShakeCamera(int level);
void StandChains();
void RestoreFlow();
void PlayLoop(const std::string& sound);
void StopLoop(const std::string& sound);
void Play(const std::string& sound);
// The object's animator, with its controller loaded when it has none, and the named handlers
// its clips call.
void LoadAnimations(engine::Component& owner, const std::string& controller);
// Whether a marble-sized box at the object meets the view of the scene's "Main Camera" (or the
// main camera); true without a camera, so nothing ends for want of one.
bool InView(const engine::GameObject& object);
// A marble going back to its pool ends what it still carries: the shockwave (counting its use
// when it left the view), the colour changer, the fire bomb and an unexploded colour bomb.
void OnMarbleReturned(KBall& ball);

// The effects' own generator: an effect never moves the game's random sequence.
engine::Random& EffectsRandom();
// A burst's flare: one of the first four pictures, turned by a random whole number of degrees.
void ShowFlare(engine::SpriteRenderer* flare, const std::vector<engine::SpritePtr>& pictures);

}  // namespace BoosterParts
