#pragma once

// Opens a scene that shows the shell's widgets side by side, live: the counters, the count
// bar, the switches, the tab buttons, a tooltip, the tutorial bubble, the chest and its reward
// preview (tap the chest).
void StartWidgetGallery();
