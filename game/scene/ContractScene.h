#pragma once
// The contract board's screen: "ContractView" (UIView::CONTRACT) under the UI canvas, with
// its page and page-indicator templates.
//
// Paths: "ContractView/SafeArea/HomeButton", "ContractView/SafeArea/ContractScreen/"
// + "AcceptButton", "NextButton", "PreviousButton", "Pages/Strip" (the pages, one per
// contract), "Indicators", "AirportPicture", "DestinationName"; the waiting screen is
// "ContractView/SafeArea/WaitingScreen" with its "Spinner". The hand that shows the swipe
// is "ContractView/SafeArea/ContractScreen/HandTuto" (an animator: "Swipe" until the
// trigger "ok").
class ContractView;
class GameObject;

ContractView* BuildContractView(GameObject* canvas);
