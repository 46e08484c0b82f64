#pragma once
// Interfaces a component implements to receive pointer events from the EventSystem.
//
// The EventSystem finds the object under the pointer, then walks up from it to the first
// object that has an enabled component implementing the interface, and calls every such
// component of that object:
//   IPointerDownHandler      the pointer went down over it
//   IPointerUpHandler        the pointer that went down over it was released (anywhere)
//   IPointerClickHandler     released over the same object that received the press
//   IPointerUpAsButtonHandler released over the same hit object (collider) as the press;
//                            the counterpart of a mouse-up-as-button callback on 3D objects
#include "engine/input/PointerEventData.h"

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IPointerUpAsButtonHandler {
public:
    virtual ~IPointerUpAsButtonHandler() = default;
    virtual void OnPointerUpAsButton(const PointerEventData& eventData) = 0;
};
