#pragma once

// The boss reached a new stand.
struct VizozudMovedMessage {};
