#pragma once
// Pictures drawn in code for textures and sprites that name no file (docs/content.md: "drawn
// by the renderer under that name"). Each family of names has one painter:
//
//   contract_<city>, success_<city>, backdrop_<city>, city_<city>, ticket_<city>,
//   picto_<city>, luggage_badge_<city>, passport_stamp_<city>
//                          city cards, scenes, badges and stamps around the city's icon
//   objective_icon_<rule>  a forbidden-object sign: the rule's icon in a red ring with a bar
//   desk_icon_<item>       a desk item's icon on a rounded tile
//   luggage_symbol_<symbol>         a suitcase colour's symbol (circle, triangle, square,
//                                   star, diamond, cross, heart), dark on a white disc
//   luggage_color_<symbol>_<RRGGBB> the colour rule's pictogram: a suitcase of that colour
//                                   with its symbol
//   weight_less_than, weight_more_than  the weight rule: a scale with an arrow down or up
//   circle, knob, dot      a white disc            ring             a white ring
//   particle, softdot      a soft round glow (the default particle texture)
//   star, coin, check, cross, arrow, heart, lock, plane, gradient, white
//   anything else          a white rounded rectangle (panels and buttons tint it), noted
//                          once in the log
//
// City keys: ny / new_york, paris, giza, rio_de_janeiro / rio, beijing, tokyo,
// newdelhi / new_delhi, moscow. Icons come from the emoji package when it is installed;
// without it the painters draw their shapes alone.
#include <string>
#include <string_view>

#include "frontends/desktop/Png.h"

namespace ProceduralArt {
// A picture for `name`, about `width` x `height` pixels (clamped to [8, 1024]). Rows from
// the top down, straight (not premultiplied) alpha. `cornerRadius` (pixels, when not
// negative) rounds the panel fallback so that it matches a sliced sprite's border.
// `panelRadius`, when given, receives the corner radius in pixels when the picture is a
// plain white panel (solid inside its rounded corners, 0 for a full white picture), or -1.
ImageRGBA Draw(std::string_view name, int width, int height, float cornerRadius = -1.0f, float* panelRadius = nullptr);
// True when `name` belongs to a family above (not the rounded-rectangle fallback).
bool IsKnown(std::string_view name);
// The emoji code points that stand for a city key, or empty.
std::string_view CityEmoji(std::string_view city);
} // namespace ProceduralArt
