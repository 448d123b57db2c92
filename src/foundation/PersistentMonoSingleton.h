#pragma once

#include "foundation/IPersistentMonoSingleton.h"
#include "foundation/MonoSingleton.h"

// A MonoSingleton whose object is kept across scene loads: the base of the long-lived managers.
// Add ISelfInstantiatingMonoSingleton when the manager should be created on first use.
template <class T>
class PersistentMonoSingleton : public MonoSingleton<T>, public IPersistentMonoSingleton {};
