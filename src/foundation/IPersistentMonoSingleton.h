#pragma once

// Marker: the singleton's object is kept across scene loads.
class IPersistentMonoSingleton {};
