#pragma once
// The bag templates: one per entry of the bag catalogue (data/bags.json), named after it.
//
// A bag template's hierarchy:
//   <name>            Bag
//     NormalModel     the case seen on the belt, built from primitives for its model
//                     (suitcase, duffel, backpack, briefcase) in a colour of its own; its
//                     first renderer is "Shadow", a soft blob under the case, so the level
//                     manager sets every bag's bottom on the belt; a box collider around the
//                     case (the belt's end trigger sees it)
//       Shadow, Body, Handle, ...
//     XrayModel       inactive, on the X-ray layer: the case's translucent outline ("Case",
//                     its first renderer) and one object per packed article
//       Article_<ID>  Article (id, family), with "Shape" (a primitive in the family's X-ray
//                     colour, the article's renderer) and "Icon" (the object's emoji sprite)
//
// Everything faces -z: the player's camera and the X-ray camera both look along +z.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "game/core/ProductFamily.h"

class BagCatalogue;
class Template;
struct BagTemplateData;

namespace BagTemplates {
// The case models a catalogue entry may name.
const std::vector<std::string_view>& ModelNames();
bool IsKnownModel(std::string_view model);

// One template per catalogue entry, in catalogue order. Throws ContentError (data/bags.json,
// the entry's "model", the known names) for a model the scene cannot build.
std::vector<std::shared_ptr<const Template>> Build(const BagCatalogue& catalogue, int xrayLayer);
std::shared_ptr<const Template> Build(const BagTemplateData& bag, int xrayLayer);

// The colour an article of `family` shows in the X-ray image: orange for organic matter,
// green for mixed, blue for metal, each family in a shade of its own.
Color FamilyColor(ProductFamily family);
} // namespace BagTemplates
