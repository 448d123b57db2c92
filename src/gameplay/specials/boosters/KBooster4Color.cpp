#include "gameplay/specials/boosters/KBooster4Color.h"
