#pragma once
// Level kinds known to the content loader. A level file names its kind in "type" (the
// asset's class name, e.g. "BagLevelData"); the registry gives that kind's code and the
// loader that reads the kind's own fields. Each level kind registers itself in
// LevelKindRegistry::Standard() (LevelKindRegistry.cpp), one line per kind.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BagCatalogue;
class LevelData;
class LuggagesCheckData;
struct DestinationData;
namespace Resources {
class JsonReader;
}

// Checks a template name against the scene's templates; empty when none is supplied.
using TemplateNameCheck = std::function<bool(std::string_view name)>;

// What a level loader may consult besides its own file.
struct LevelLoadContext {
    const BagCatalogue& bags;
    const TemplateNameCheck& templateExists; // may be empty
    // The suitcase colours (data/luggage_colors.json) and the destination list, for the
    // check-in rules; null when the loader has none.
    const LuggagesCheckData* luggageColors = nullptr;
    const std::vector<DestinationData>* destinations = nullptr;
};

class LevelKindRegistry {
public:
    // Reads the kind's fields from `level` (the whole file, "type" included) and throws
    // ContentError on anything wrong, through the reader (file + JSON pointer).
    using Loader =
        std::function<std::unique_ptr<LevelData>(const Resources::JsonReader& level, const LevelLoadContext& context)>;

    struct Kind {
        std::string className;
        int intType = 0;
        Loader loader;
    };

    // Registering a class name twice replaces the first registration.
    void Register(std::string className, int intType, Loader loader);
    const Kind* Find(std::string_view className) const;
    // The registered class names, in registration order ("BagLevelData, ..." in messages).
    std::vector<std::string> ClassNames() const;

    // Every level kind the game ships.
    static const LevelKindRegistry& Standard();

private:
    std::vector<Kind> m_kinds;
};
