#pragma once

// The rune race's level templates: the spawner with its in-level controller, the rune, its
// flight and bursts, and the power-up effects. The event skin names them.
namespace RuneRaceTemplates {
void Register();
}
