#include "gameplay/KShooter.h"
