#pragma once

// The tutorial popup's message was read.
struct ShooterAndChakraReadMessage {};
