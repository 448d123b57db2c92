#pragma once

class KTextureResources;

// The painted looks of the special marbles that hang graphics on a marble or fly across the
// board: the firefly inside its marble and in flight, the snowball, the gum, the swap ring.
// Registered once as templates, then named in the level's texture resources.
struct SpecialLooks {
    static void Register();
    static void Assign(KTextureResources& resources);
};
