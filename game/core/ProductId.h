/*
 * Gives every scannable object a fixed number and a name, both taken from one list macro. The list
 * is expanded once to declare the enum and passed again to NAMED_ENUM, so an object is added with
 * a single line. The macro is then undefined, which keeps it from leaking into the files that
 * include this header. The integer part of value / 100 gives an object's band: ELECTRICTOOTHBRUSH,
 * 1203, falls in band 12.
 */
#pragma once
// The identity of every scannable object. Values come in bands of one hundred per category
// (3xx fruits ... 17xx weapons, 18xx VIP treasures, 20xx miscellaneous), but an object's
// category in a level is its own ProductFamily field (content files may leave it to the
// band's default, see BagCatalogue.h).
// The numbers and the names (spelling included) are part of content files and analytics.
#include <cstdint>

#include "engine/core/EnumNames.h"

// The lines stand in ascending order of value, but the numbers are not continuous. No object uses
// the 19xx band, and the 20xx band skips 2005, 2007, 2008, 2016 to 2019, 2022 and 2024 to 2026.
// Most bands start at 01, while 15xx, 18xx and 20xx start at 00. Code must therefore not count
// from the first value to the last and treat each number as an object. Since the values are
// explicit, a new line in the middle shifts no other object; give it an unused number inside its
// band, as the compiler accepts two names with one value.
#define PRODUCT_ID_LIST(X)                                                                                             \
    X(BANANA, 301)                                                                                                     \
    X(APPLE, 302)                                                                                                      \
    X(PINEAPPLE, 303)                                                                                                  \
    X(PEAR, 304)                                                                                                       \
    X(GRAPE, 305)                                                                                                      \
    X(CHERRY, 306)                                                                                                     \
    X(CRAB, 401)                                                                                                       \
    X(DOG, 402)                                                                                                        \
    X(FISH, 403)                                                                                                       \
    X(SNAKE, 404)                                                                                                      \
    X(FLIPFLOP, 501)                                                                                                   \
    X(HAT, 502)                                                                                                        \
    X(JEANS, 503)                                                                                                      \
    X(TRAINERS, 504)                                                                                                   \
    X(TSHIRT, 505)                                                                                                     \
    X(TSHIRT2, 506)                                                                                                    \
    X(JACKET, 507)                                                                                                     \
    X(COWBOYHAT, 508)                                                                                                  \
    X(HELMET, 509)                                                                                                     \
    X(GAMEBOY, 601)                                                                                                    \
    X(CAMERA, 602)                                                                                                     \
    X(HEADPHONES, 603)                                                                                                 \
    X(JOYSTICK, 604)                                                                                                   \
    X(PHONE, 605)                                                                                                      \
    X(TV, 606)                                                                                                         \
    X(RADIO, 607)                                                                                                      \
    X(REMOTECONTROLLER, 608)                                                                                           \
    X(SCREEN, 609)                                                                                                     \
    X(BURGER, 701)                                                                                                     \
    X(DONUT, 702)                                                                                                      \
    X(JARRET, 703)                                                                                                     \
    X(HOTDOG, 704)                                                                                                     \
    X(PIZZA, 705)                                                                                                      \
    X(CANDY, 706)                                                                                                      \
    X(MUSHROOM, 707)                                                                                                   \
    X(CHAMPAIGN, 801)                                                                                                  \
    X(WATER, 802)                                                                                                      \
    X(JUICE, 803)                                                                                                      \
    X(FLUTE, 901)                                                                                                      \
    X(PIANO, 902)                                                                                                      \
    X(XYLOPHONE, 903)                                                                                                  \
    X(MARACAS, 904)                                                                                                    \
    X(MICRO, 905)                                                                                                      \
    X(GUITAR, 906)                                                                                                     \
    X(HARP, 907)                                                                                                       \
    X(TRUMPET, 908)                                                                                                    \
    X(VIOLIN, 909)                                                                                                     \
    X(FLOWER, 1001)                                                                                                    \
    X(SUNFLOWER, 1002)                                                                                                 \
    X(CACTUS, 1003)                                                                                                    \
    X(BASKETBALL, 1101)                                                                                                \
    X(BADMINTON, 1102)                                                                                                 \
    X(BOWLING, 1103)                                                                                                   \
    X(BOXINGGLOVE, 1104)                                                                                               \
    X(TENNISRACKET, 1105)                                                                                              \
    X(BUOY, 1106)                                                                                                      \
    X(SKATE, 1107)                                                                                                     \
    X(BASEBALLBAT, 1108)                                                                                               \
    X(SOAP, 1201)                                                                                                      \
    X(TOOTHBRUSH, 1202)                                                                                                \
    X(ELECTRICTOOTHBRUSH, 1203)                                                                                        \
    X(TOOTHPASTER, 1204)                                                                                               \
    X(HAMMER, 1301)                                                                                                    \
    X(DRILL, 1302)                                                                                                     \
    X(HACKSAW, 1303)                                                                                                   \
    X(SPANNER, 1304)                                                                                                   \
    X(WIRECUTTER, 1305)                                                                                                \
    X(WRENCH, 1306)                                                                                                    \
    X(CHAINSAW, 1307)                                                                                                  \
    X(COWBOY, 1401)                                                                                                    \
    X(CAR, 1402)                                                                                                       \
    X(TREX, 1403)                                                                                                      \
    X(TRICYCLE, 1404)                                                                                                  \
    X(ROCKET, 1405)                                                                                                    \
    X(TRAIN, 1406)                                                                                                     \
    X(TANK, 1407)                                                                                                      \
    X(SHIP, 1408)                                                                                                      \
    X(DIAMOND, 1500)                                                                                                   \
    X(RING, 1501)                                                                                                      \
    X(SAUCEPAN, 1601)                                                                                                  \
    X(SALTSHAKER, 1602)                                                                                                \
    X(TEAPOT, 1603)                                                                                                    \
    X(CUP, 1604)                                                                                                       \
    X(KETTEL, 1605)                                                                                                    \
    X(KATANA, 1701)                                                                                                    \
    X(UZI, 1702)                                                                                                       \
    X(SHOTGUN, 1703)                                                                                                   \
    X(HANDGUN, 1704)                                                                                                   \
    X(AXE, 1705)                                                                                                       \
    X(RAMBOKNIFE, 1706)                                                                                                \
    X(NAILEDPLANK, 1707)                                                                                               \
    X(SHIELD, 1708)                                                                                                    \
    X(ASSAULTRIFLE, 1709)                                                                                              \
    X(BOW, 1710)                                                                                                       \
    X(SWORD, 1711)                                                                                                     \
    X(KNUCLEDUSTER, 1712)                                                                                              \
    X(VIP_PIG, 1800)                                                                                                   \
    X(VIP_JEWEL, 1801)                                                                                                 \
    X(VIP_GOLDBAR, 1802)                                                                                               \
    X(VIP_GIFT, 1803)                                                                                                  \
    X(VIP_STAR, 1804)                                                                                                  \
    X(BIOCULARS, 2000)                                                                                                 \
    X(BOOK, 2001)                                                                                                      \
    X(BROOM, 2002)                                                                                                     \
    X(CANON, 2003)                                                                                                     \
    X(CLOCK, 2004)                                                                                                     \
    X(GLOBE, 2006)                                                                                                     \
    X(KEY, 2009)                                                                                                       \
    X(LAMP, 2010)                                                                                                      \
    X(LIPSTICK, 2011)                                                                                                  \
    X(LOCK, 2012)                                                                                                      \
    X(MAGNET, 2013)                                                                                                    \
    X(MICROSCOPE, 2014)                                                                                                \
    X(PLANET, 2015)                                                                                                    \
    X(SCISSORS, 2020)                                                                                                  \
    X(SCOOTER, 2021)                                                                                                   \
    X(GLASSES, 2023)                                                                                                   \
    X(CHEST, 2027)                                                                                                     \
    X(TROPHY, 2028)                                                                                                    \
    X(UMBRELLA, 2029)                                                                                                  \
    X(VASE, 2030)                                                                                                      \
    X(WHEEL, 2031)                                                                                                     \
    X(WOODENHORSE, 2032)
// The bands do not follow the order of ProductFamily, so a category cannot be computed from the
// number by a fixed offset. Subtracting 198 from the family works for FRUITS (201, band 3) and for
// ELECTRONIC (204, band 6), but CLOTHES is 202 with its objects in band 5, and ANIMALS is 203 with
// its objects in band 4. The 20xx band has no family of its own. No member is 0, so a
// value-initialized ProductId names no object. A cast from an integer is not checked either: 2005
// converts without an error although no member has it.
enum class ProductId : int32_t { PRODUCT_ID_LIST(ENUM_MEMBER) };

// Passes the same list a second time, so the names cannot fall out of step with the enum when a
// line is added or renamed. It must come after the enum and before the #undef.
NAMED_ENUM(ProductId, PRODUCT_ID_LIST);
#undef PRODUCT_ID_LIST
