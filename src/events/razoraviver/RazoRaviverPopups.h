#pragma once

// The templates of the hatching event: its six popups, the beasts at every stage, the collection's
// tile and the egg marker of the map's pins.
class RazoRaviverPopups {
public:
    // Again after the catalogue changed (tests) registers the beasts it now holds.
    static void RegisterTemplates();
};
