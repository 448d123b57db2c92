#pragma once

// Marker: when no copy exists, MonoSingleton<T>::Instance creates one, on an object named after T.
class ISelfInstantiatingMonoSingleton {};
