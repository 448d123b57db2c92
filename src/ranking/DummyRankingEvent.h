#pragma once

#include "ranking/KReCore.h"

// The empty event that stands in when no ranking event is stored or configured.
class DummyRankingEvent : public KReCore {};
