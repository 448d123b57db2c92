#pragma once

// The chakra meter is full and its marble goes to the shooter.
struct FullChakraMessage {};
