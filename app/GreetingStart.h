#pragma once

// The two greetings of the game on their own, to look at them: the intro story (which hands
// over to the world map at its end) and the returning player's video over the title.
void StartIntroScene();
void StartReturningPlayerVideo();
