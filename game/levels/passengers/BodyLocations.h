/*
 * Holds each body place with its number in a single X-macro list that is expanded twice, once into
 * the enum and once into its names, so the two cannot drift apart; a new place is added in that
 * list alone.
 */
#pragma once
// The places on a passenger's body where hidden objects are attached. Only HEAD to HIPS
// take objects (the article catalogue has no lists for the legs).
#include <cstdint>

#include "engine/core/EnumNames.h"

// The numbers matter: HEAD (0) to HIPS (6) match the list indexes that DummyCharacter::BuildLists
// pairs them with. UNASSIGNED (100) is the default of a BodySpot, so a spot left unset does not
// answer a search for a real location.
#define BODY_LOCATIONS_LIST(X)                                                                                         \
    X(HEAD, 0)                                                                                                         \
    X(TORSO, 1)                                                                                                        \
    X(LEFTARM, 2)                                                                                                      \
    X(LEFTFOREARM, 3)                                                                                                  \
    X(RIGHTARM, 4)                                                                                                     \
    X(RIGHTFOREARM, 5)                                                                                                 \
    X(HIPS, 6)                                                                                                         \
    X(LEFTUPPERLEG, 7)                                                                                                 \
    X(LEFTLOWERLEG, 8)                                                                                                 \
    X(RIGHTUPPERLEG, 9)                                                                                                \
    X(RIGHTLOWERLEG, 10)                                                                                               \
    X(UNASSIGNED, 100)
enum class BodyLocations : int32_t { BODY_LOCATIONS_LIST(ENUM_MEMBER) };

// Expands the list a second time, so it has to stand before the #undef.
NAMED_ENUM(BodyLocations, BODY_LOCATIONS_LIST);
#undef BODY_LOCATIONS_LIST
