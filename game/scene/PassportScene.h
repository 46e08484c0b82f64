#pragma once
// The passport: its screen and its model.
//
//   BuildPasseportView   "PasseportView" (UIView::PASSEPORT) under the UI canvas: a title
//                        and a close button ("PasseportView/SafeArea/CloseButton"); the
//                        passport itself is the 3D model
//   BuildPassportModel   the passport lying on the home desk ("HomeScenery/Passport", with
//                        the Passeport tap handler; its visible part "PassportModel" holds
//                        the animator, the cover, one stamp per destination
//                        ("Stamp_<DESTINATION>"), the rubber stamp "RubberStamp" and the 3D
//                        close button "CloseButton"), and the point in front of the home
//                        camera where the passport is read ("HomeScenery/PassportTarget").
//                        Connects them to the passport screen. Call it after the home hall
//                        and the views exist, inside the scene's build.
class GameObject;
class PasseportView;
class Scene;

PasseportView* BuildPasseportView(GameObject* canvas);
void BuildPassportModel(Scene& scene);
