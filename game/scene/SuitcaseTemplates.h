#pragma once
// The suitcase templates of the check-in level and its background belt: several shapes, each
// with the parts the check-in level finds by name.
//
//   <model>             pivot at the bottom centre; a box collider around the case (the
//                       belt triggers see it)
//     Body              the first renderer: the shell, painted in the suitcase's colour
//     ...               trim, handle, wheels or feet, in the model's own darker tones
//     ColorSymbol       inactive until the level paints the suitcase: a decal of the colour's
//                       symbol on the front and on the back ("luggage_symbol_<symbol>"),
//                       so the colour can be read without telling colours apart
//     DestinationBadge  a tag on the front whose "_MainTex" is the destination's badge
//     ticketvalise      inactive: the check-in tag, shown once the suitcase is checked in
//     FXTicket          inactive: the sparkle shown with the tag
//
// Models: "suitcase_hard" (a tall hard shell with ribs), "suitcase_soft" (a wide soft case
// with a zip and pockets), "suitcase_cabin" (a small trolley with its handle up), "duffel"
// (a round sports bag), "trunk" (a travel trunk with straps and corners).
// Everything faces -z: the player looks along +z.
#include <memory>
#include <string_view>
#include <vector>

class Template;

namespace SuitcaseTemplates {
const std::vector<std::string_view>& ModelNames();
// One template per model, in ModelNames() order.
std::vector<std::shared_ptr<const Template>> Build();
std::shared_ptr<const Template> Build(std::string_view model);
} // namespace SuitcaseTemplates
