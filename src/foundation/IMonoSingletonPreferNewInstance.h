#pragma once

// Marker: a second copy replaces the live one (the old copy is destroyed, not the new one).
class IMonoSingletonPreferNewInstance {};
