/*
 * Maps each product to a picture string through one constant table and turns that string into what
 * the renderer needs. The calls build on each other: Emoji searches the table, TextureName adds
 * the emoji prefix unless the entry is already a full picture name, and IconSprite wraps the
 * result in a sprite that it keeps for later calls. The static sprite cache is the only state that
 * changes. A new product needs one table row, and without it the question mark appears instead of
 * an error.
 */
#include "game/scene/ProductIcons.h"

#include <map>
#include <memory>

namespace {
// Both members are constant data, and the text is a string literal that lives as long as the
// program. That is why Emoji can hand out views of it without copying.
struct Entry {
    ProductId id;
    const char* emoji; // code points, or a full picture name (with a '/')
};

// One icon per object; close relatives share a picture where Twemoji has no better one.
constexpr Entry kIcons[] = {
    {ProductId::BANANA, "1f34c"},
    {ProductId::APPLE, "1f34e"},
    {ProductId::PINEAPPLE, "1f34d"},
    {ProductId::PEAR, "1f350"},
    {ProductId::GRAPE, "1f347"},
    {ProductId::CHERRY, "1f352"},
    {ProductId::CRAB, "1f980"},
    {ProductId::DOG, "1f436"},
    {ProductId::FISH, "1f41f"},
    {ProductId::SNAKE, "1f40d"},
    {ProductId::FLIPFLOP, "1fa74"},
    {ProductId::HAT, "1f452"},
    {ProductId::JEANS, "1f456"},
    {ProductId::TRAINERS, "1f45f"},
    {ProductId::TSHIRT, "1f455"},
    {ProductId::TSHIRT2, "1f3bd"},
    {ProductId::JACKET, "1f9e5"},
    {ProductId::COWBOYHAT, "1f920"},
    {ProductId::HELMET, "26d1-fe0f"},
    {ProductId::GAMEBOY, "1f3ae"},
    {ProductId::CAMERA, "1f4f7"},
    {ProductId::HEADPHONES, "1f3a7"},
    {ProductId::JOYSTICK, "1f579-fe0f"},
    {ProductId::PHONE, "1f4f1"},
    {ProductId::TV, "1f4fa"},
    {ProductId::RADIO, "1f4fb"},
    {ProductId::REMOTECONTROLLER, "1f39b-fe0f"},
    {ProductId::SCREEN, "1f5a5-fe0f"},
    {ProductId::BURGER, "1f354"},
    {ProductId::DONUT, "1f369"},
    {ProductId::JARRET, "1f357"},
    {ProductId::HOTDOG, "1f32d"},
    {ProductId::PIZZA, "1f355"},
    {ProductId::CANDY, "1f36c"},
    {ProductId::MUSHROOM, "1f344"},
    {ProductId::CHAMPAIGN, "1f37e"},
    {ProductId::WATER, "1f964"},
    {ProductId::JUICE, "1f9c3"},
    {ProductId::FLUTE, "1fa88"},
    {ProductId::PIANO, "1f3b9"},
    {ProductId::XYLOPHONE, "1f3b6"},
    {ProductId::MARACAS, "1fa87"},
    {ProductId::MICRO, "1f3a4"},
    {ProductId::GUITAR, "1f3b8"},
    {ProductId::HARP, "1fa95"},
    {ProductId::TRUMPET, "1f3ba"},
    {ProductId::VIOLIN, "1f3bb"},
    {ProductId::FLOWER, "1f337"},
    {ProductId::SUNFLOWER, "1f33b"},
    {ProductId::CACTUS, "1f335"},
    {ProductId::BASKETBALL, "1f3c0"},
    {ProductId::BADMINTON, "1f3f8"},
    {ProductId::BOWLING, "1f3b3"},
    {ProductId::BOXINGGLOVE, "1f94a"},
    {ProductId::TENNISRACKET, "1f3be"},
    {ProductId::BUOY, "1f6df"},
    {ProductId::SKATE, "1f6f9"},
    {ProductId::BASEBALLBAT, "1f3cf"},
    {ProductId::SOAP, "1f9fc"},
    {ProductId::TOOTHBRUSH, "1faa5"},
    {ProductId::ELECTRICTOOTHBRUSH, "1faa5"},
    {ProductId::TOOTHPASTER, "1f9f4"},
    {ProductId::HAMMER, "1f528"},
    {ProductId::DRILL, "1fa9b"},
    {ProductId::HACKSAW, "1fa9a"},
    {ProductId::SPANNER, "1f527"},
    {ProductId::WIRECUTTER, "2702-fe0f"},
    {ProductId::WRENCH, "1f527"},
    {ProductId::CHAINSAW, "1fa9a"},
    {ProductId::COWBOY, "1f920"},
    {ProductId::CAR, "1f697"},
    {ProductId::TREX, "1f996"},
    {ProductId::TRICYCLE, "1f6b2"},
    {ProductId::ROCKET, "1f680"},
    {ProductId::TRAIN, "1f682"},
    {ProductId::TANK, "1fa96"},
    {ProductId::SHIP, "1f6a2"},
    {ProductId::DIAMOND, "1f48e"},
    {ProductId::RING, "1f48d"},
    {ProductId::SAUCEPAN, "1f958"},
    {ProductId::SALTSHAKER, "1f9c2"},
    {ProductId::TEAPOT, "1fad6"},
    {ProductId::CUP, "2615"},
    {ProductId::KETTEL, "1fad6"},
    {ProductId::KATANA, "Icons/generated/weapons/katana|emoji:1f5e1-fe0f"},
    {ProductId::UZI, "Icons/generated/weapons/uzi|emoji:1f52b"},
    {ProductId::SHOTGUN, "Icons/generated/weapons/shotgun|emoji:1f52b"},
    {ProductId::HANDGUN, "Icons/generated/weapons/pistol|emoji:1f52b"},
    {ProductId::AXE, "1fa93"},
    {ProductId::RAMBOKNIFE, "Icons/generated/weapons/knife|emoji:1f52a"},
    {ProductId::NAILEDPLANK, "1fab5"},
    {ProductId::SHIELD, "1f6e1-fe0f"},
    {ProductId::ASSAULTRIFLE, "Icons/generated/weapons/assault-rifle|emoji:1f52b"},
    {ProductId::BOW, "1f3f9"},
    {ProductId::SWORD, "2694-fe0f"},
    {ProductId::KNUCLEDUSTER, "Icons/generated/weapons/brass-knuckles|emoji:270a"},
    {ProductId::VIP_PIG, "1f437"},
    {ProductId::VIP_JEWEL, "1f48e"},
    {ProductId::VIP_GOLDBAR, "1f4b0"},
    {ProductId::VIP_GIFT, "1f381"},
    {ProductId::VIP_STAR, "2b50"},
    {ProductId::BIOCULARS, "1f52d"},
    {ProductId::BOOK, "1f4d6"},
    {ProductId::BROOM, "1f9f9"},
    {ProductId::CANON, "Icons/generated/weapons/cannon|emoji:1f4a3"},
    {ProductId::CLOCK, "23f0"},
    {ProductId::GLOBE, "1f30d"},
    {ProductId::KEY, "1f511"},
    {ProductId::LAMP, "1f4a1"},
    {ProductId::LIPSTICK, "1f484"},
    {ProductId::LOCK, "1f512"},
    {ProductId::MAGNET, "1f9f2"},
    {ProductId::MICROSCOPE, "1f52c"},
    {ProductId::PLANET, "1fa90"},
    {ProductId::SCISSORS, "2702-fe0f"},
    {ProductId::SCOOTER, "1f6f4"},
    {ProductId::GLASSES, "1f453"},
    {ProductId::CHEST, "1f9f0"},
    {ProductId::TROPHY, "1f3c6"},
    {ProductId::UMBRELLA, "2602-fe0f"},
    {ProductId::VASE, "1f3fa"},
    {ProductId::WHEEL, "1f6de"},
    {ProductId::WOODENHORSE, "1f40e"},
};

// Written like a table entry, without prefix or slash, so TextureName treats it as any other emoji
// and yields "emoji:2753".
constexpr const char* kUnknown = "2753"; // red question mark
} // namespace

namespace ProductIcons {
// A linear search in which the first match wins, so a second row for the same id would have no
// effect. The table is short and IconSprite searches it once per product, which keeps the cost
// small. Different ids may well return equal text, as SPANNER and WRENCH do, so the result does
// not identify a product.
std::string_view Emoji(ProductId id)
{
    for (const Entry& e : kIcons)
        if (e.id == id)
            return e.emoji;
    return kUnknown;
}

std::string TextureName(ProductId id)
{
    const std::string_view picture = Emoji(id);
    // The slash alone separates the two kinds of entry. BANANA holds "1f34c" and becomes
    // "emoji:1f34c"; UZI holds "Icons/generated/weapons/uzi|emoji:1f52b", which already names its
    // fallback and passes unchanged. A prefix in front of the latter would spoil the path.
    if (picture.find('/') != std::string_view::npos)
        return std::string(picture);
    return std::string(kEmojiPrefix) + std::string(picture);
}

SpritePtr IconSprite(ProductId id)
{
    // Lives until the program ends and has no lock, so calls from several threads would have to be
    // serialised by the caller.
    static std::map<ProductId, SpritePtr> cache;
    // The index operator inserts an empty pointer for a new id, and the reference lets the block
    // below fill that same slot without a second lookup.
    SpritePtr& sprite = cache[id];
    if (!sprite) {
        auto s = std::make_shared<Sprite>();
        // The name comes from the product and not from the picture, so two products that share an
        // emoji still get distinct sprites.
        s->name = EnumName(id);
        s->texture = TextureName(id);
        s->size = {64, 64};
        sprite = std::move(s);
    }
    // Every call for an id returns the same object; a caller who wants a variant has to copy it
    // first, as KindSprite does in the results screens.
    return sprite;
}
} // namespace ProductIcons
