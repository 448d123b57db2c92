#pragma once

// Opens a scene that shows the live ops' shared widgets, live: an event banner and a timed map
// icon counting down, a countdown in its hurry, the press preview and the tap preview with their
// bubbles open, a placing's chest showing its rewards and another waiting for its claim.
void StartLiveOpsGallery();
