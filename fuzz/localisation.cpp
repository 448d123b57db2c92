// A language's text table, as an XML file among the resources.
#include "FuzzSupport.h"
#include "foundation/KLocalization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    fuzz::ScratchAssets::Scope scope;
    fuzz::ScratchAssets::Get().Write("Languages/ZZ/strings.xml", fuzz::Text(data, size));
    try {
        // Only a runtime_error is taken as a refusal; an exception of another type leaves the
        // target and ends the run.
        KLocalization::LoadLanguage("ZZ");
    } catch (const std::runtime_error& e) {
        // The file is named without its extension, so a message with or without it passes.
        FUZZ_EXPECT(std::string_view(e.what()).find("Languages/ZZ/strings") != std::string_view::npos,
                    "a refused table names its file");
        return 0;
    }
    (void)KLocalization::Get("play");
    (void)KLocalization::GetWithCaps("play");
    return 0;
}
