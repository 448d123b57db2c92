#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
