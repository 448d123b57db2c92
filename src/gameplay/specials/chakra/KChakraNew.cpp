#include "gameplay/specials/chakra/KChakraNew.h"
