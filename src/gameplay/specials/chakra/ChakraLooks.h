#pragma once

// The five shooters' powers as the game draws them: the crystal on the HUD's meter, the chakra
// ball and its handler, the shooter's glow, the darkened screen and the sparks flying in.
namespace ChakraLooks {

// "Shooters/<id>/Chakra" for every shooter, and the templates they name.
void Register();
// The fire ball's blast, for the level's texture table.
inline constexpr const char* FireBlastTemplate = "ChakraBlowExplosion";

}  // namespace ChakraLooks
