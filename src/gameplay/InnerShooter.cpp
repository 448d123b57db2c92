#include "gameplay/InnerShooter.h"
