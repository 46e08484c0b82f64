/*
 * Keeps a small table that turns the class name in a level file's "type" into a kind code and a
 * loader function. Standard() builds the shared table once by calling the registration function of
 * each level kind, and callers then look a name up with Find() and run the loader they get.
 * ClassNames() lists what could have been named, for messages. Lookups are linear scans, which is
 * enough for a handful of kinds.
 */
#include "game/core/LevelKindRegistry.h"

#include "game/core/BagLevelData.h"
#include "game/core/PassengerLevelData.h"
#include "game/core/LuggageCheckLevelData.h"

// A repeated class name overwrites the code and loader in place, so the kind keeps its position in
// ClassNames() and the table never holds two entries of one name. Find() can therefore stop at its
// first match.
void LevelKindRegistry::Register(std::string className, int intType, Loader loader)
{
    for (Kind& kind : m_kinds) {
        if (kind.className == className) {
            kind.intType = intType;
            kind.loader = std::move(loader);
            return;
        }
    }
    m_kinds.push_back(Kind{std::move(className), intType, std::move(loader)});
}

// The match is exact and case-sensitive, and an unknown name gives null, which the caller must
// test. The pointer leads into m_kinds: a later Register() on the same registry may reallocate the
// vector and leave it dangling.
const LevelKindRegistry::Kind* LevelKindRegistry::Find(std::string_view className) const
{
    for (const Kind& kind : m_kinds)
        if (kind.className == className)
            return &kind;
    return nullptr;
}

std::vector<std::string> LevelKindRegistry::ClassNames() const
{
    std::vector<std::string> names;
    // One allocation is enough, since the final size is known.
    names.reserve(m_kinds.size());
    for (const Kind& kind : m_kinds)
        names.push_back(kind.className);
    return names;
}

// The table is a function-local static, built on the first call and shared by later ones; C++
// guarantees that concurrent first calls still build it once. It is const, so pointers that Find()
// returns from it stay valid while the program runs. A new kind needs its own line here, or Find()
// will not know it.
const LevelKindRegistry& LevelKindRegistry::Standard()
{
    static const LevelKindRegistry standard = [] {
        LevelKindRegistry registry;
        // This order is the one ClassNames() reports. It does not follow the kind codes: bags (1)
        // come before check-in (0).
        RegisterBagLevelKind(registry);
        RegisterLuggageCheckLevelKind(registry);
        RegisterPassengerLevelKind(registry);
        return registry;
    }();
    return standard;
}
