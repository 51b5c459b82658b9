#pragma once

#include <string>

namespace altar {

class Transform;

// Something the player can use from close by with the interact key.
class IInteractable {
  public:
    virtual ~IInteractable() = default;

    // The player standing at `interactorTransform` uses this object.
    virtual void Interact(Transform& interactorTransform) = 0;
    virtual std::string GetInteractText() = 0;
    // Where the object is; the player's reach test measures to its position.
    virtual Transform& GetTransform() = 0;
};

}  // namespace altar
