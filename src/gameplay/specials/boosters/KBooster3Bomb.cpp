#include "gameplay/specials/boosters/KBooster3Bomb.h"
