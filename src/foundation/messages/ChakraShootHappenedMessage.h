#pragma once

// A chakra marble was fired, or a chakra handler finished.
struct ChakraShootHappenedMessage {};
