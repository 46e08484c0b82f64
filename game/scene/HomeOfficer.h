#pragma once
// The officer of the home hall, built from primitives at the hall's "OfficerSpot" behind
// the desk ("HomeScenery/Officer"), facing the menu camera. Carries HomeCharacter (the walk
// to the next post between two levels) and an animator ("Idle", "Walk"; the bool "Walk",
// the trigger "Idle", the float "WalkBlend") from which his limbs are posed, and the
// PlayerCustomization that dresses the officer from the save store (OfficerModel.h): the
// same model stands in the hall behind the menu, walks away between two levels and shows
// the item shop's outfit. Call it after the home hall exists, inside the scene's build.
class HomeCharacter;
class Scene;

HomeCharacter* BuildHomeOfficer(Scene& scene);
