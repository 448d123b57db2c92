#pragma once

// The chakra marble starts flying to the shooter.
struct ChakraBallStartGoingToShooterMessage {};
