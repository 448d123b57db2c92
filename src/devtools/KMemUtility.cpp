#include "devtools/KMemUtility.h"

#include "engine/AssetMemory.h"
#include "engine/GameObject.h"
#include "foundation/PlatformInfo.h"

void KMemUtility::Start() {
    engine::Button* button = cleanMem.get();
    if (!button) return;
    const bool development = PlatformInfo::IsDevelopmentBuild();
    button->gameObject().SetActive(development);
    if (!development) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = handle<KMemUtility>()] {
        if (KMemUtility* utility = self.get()) utility->CleanMemory();
    });
}

// There is no collector to run after it: memory goes when its last owner lets go.
void KMemUtility::CleanMemory() { engine::AssetMemory::UnloadUnusedAssets(); }
