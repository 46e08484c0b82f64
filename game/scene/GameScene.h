#pragma once
// Assembly of the one scene: the managers, the sceneries, the UI canvas with its views and
// the tables that link states to views and cameras. Each scenery or screen has its own
// builder file in this folder; this is the entry that calls them in order.
class Scene;

void BuildGameScene(Scene& scene);
