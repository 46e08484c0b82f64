#pragma once
// Presentation data of one destination airport (one content file under data/airports/).
// Sprites and textures are shared engine assets, ready for an Image or a material.
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/core/Destination.h"

struct AirportData {
    std::string fileName; // content file it was loaded from ("airports/paris.json")

    Destination airport = Destination::NONE;
    std::string airportName;            // authored; nothing reads it
    std::string cityName;               // translation id of the city's name
    SpritePtr contractSprite;           // picture on the contract card
    SpritePtr successSprite;            // picture on the results screen
    TexturePtr inGameSprite;            // main texture of the city backdrop during levels
    SpritePtr pictoSprite;              // destination pictogram of the check-in level
    TexturePtr luggageIndicatorTexture; // destination badge printed on suitcases
    SpritePtr citySprite;               // authored; nothing reads it
    SpritePtr cityTicket;               // authored; nothing reads it
    SpritePtr passportTicket;           // authored; nothing reads it
    Color cityColor;                    // sky tint while this destination is played
};
