#pragma once
// The day-flow screens and the plane they film.
//
//   BuildDayFlowViews    under the UI canvas: "InBetweenPhasesView", "DayEndView",
//                        "FinalTransitionView" and the popup "VIPRewardPopup" (its buttons
//                        "VIPRewardPopup/SafeArea/Body/RewardButton" and ".../SkipButton")
//   ConnectDayFlowWorld  gives the runway's plane ("ScanPassengersScenery/RunwayBackdrop/
//                        Plane", built with the flow's world) its take-off animation: an
//                        animator whose state "JetPassenger" the day-end and final-transition
//                        screens play, and hands it to those screens. Call it after the world
//                        and the views exist, inside the scene's build.
class GameObject;
class Scene;

void BuildDayFlowViews(GameObject* canvas);
void ConnectDayFlowWorld(Scene& scene);
