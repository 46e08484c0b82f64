// The translation tables on mutated text, lenient and strict (the first byte chooses).
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/resources/ContentError.h"
#include "game/meta/TranslationManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    try {
        const auto table =
            TranslationManager::ParseTable(FuzzSupport::AsText(data + 1, size - 1), "en.json", (data[0] & 1) != 0);
        for (const auto& [id, text] : table)
            TranslationManager::FindVariables(text);
    } catch (const ContentError&) {}
    return 0;
}
