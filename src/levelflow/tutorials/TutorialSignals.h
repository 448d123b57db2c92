#pragma once

// Parameters of the tutorial popup that carry nothing: each one present switches on one widget
// of the popup. The popup finds them by their exact type.

// Masks the shooter; without a marble-button range it also offers the swap control.
struct ShooterOpenTutorialSignal {};
// Masks the second shooter platform with a button that moves the shooter there.
struct SecondShooterPlatformOpenTutorialSignal {};
// Masks the holes of the first two paths (a message).
struct TwoHolesOpenTutorialSignal {};
// Masks the hole of the first path (a message).
struct HoleOpenTutorialSignal {};
// Masks the boss; a boss with more than one stand gets a button that shoots at it.
struct VizozudOpenTutorialSignal {};
// Masks the boss's first removed stand (a message).
struct VizozudStandOpenTutoialSignal {};
// Masks the chakra meter (a message).
struct ChakraOpenTutorialSignal {};
// Masks the chakra meter and the shooter; closing posts ShooterAndChakraReadMessage (a message).
struct ShooterAndChakraOpenTutorialSignal {};
// In-level boosters 3, 2 and 1: a button on the booster uses it and posts
// BoosterActivatedTutorialMessage; the hand goes to the booster.
struct ShockwaveOpenTutorialSignal {};
struct ThunderboltOpenTutorialSignal {};
struct SuperstormOpenTutorialSignal {};
// The HUD's pre-level booster button: tapping activates it and posts RainbowClickedMessage.
struct RainbowOpenTutorialSignal {};
// Masks the level goal; the hand goes beside the score (a message).
struct ScoreOrTimerOpenTutorialSignal {};
// The highlighted marbles without buttons play their colour-change animation (a message).
struct ChangeColorOpenTutorialSignal {};
// Marble FromIndex of the button range: frozen one level further, made gummy, given a firefly.
struct FrozenBallOpenTutorialSignal {};
struct GummyBallOpenTutorialSignal {};
struct FireflyOpenTutorialSignal {};
// After the shot from a marble button the shooter stays locked until the tutorial frees it.
struct DisableShooterTutorialSignal {};
// Makes the popup a message; closing it posts a ReadMessageTutorialSignal on the bus.
struct ReadMessageTutorialSignal {};
// On the level start popup: a button on the pre-level booster turns it on.
struct MineSignal {};
struct RainbowRushSignal {};
struct ChakraChargeSignal {};
// On the level start popup: a button on the play button presses play.
struct PlayButtonSignal {};

namespace TutorialSignals {

// Signals whose popup closes on a tap anywhere (after a short guard).
template <class Data>
bool IsMessage(const Data& data) {
    return data.template Has<TwoHolesOpenTutorialSignal>() || data.template Has<HoleOpenTutorialSignal>() ||
           data.template Has<VizozudStandOpenTutoialSignal>() || data.template Has<ChakraOpenTutorialSignal>() ||
           data.template Has<ShooterAndChakraOpenTutorialSignal>() ||
           data.template Has<ScoreOrTimerOpenTutorialSignal>() ||
           data.template Has<ChangeColorOpenTutorialSignal>() || data.template Has<ReadMessageTutorialSignal>();
}

}  // namespace TutorialSignals
