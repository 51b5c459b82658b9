/*
 * Turns a container's children into a row with one shown element and moves that choice on key
 * presses. onCreate fills the row and shows the first element; onUpdate turns keys into steps, and
 * a step hides the old element, clamps currentIndex and shows the new one through setShown. With
 * no container or no children the row stays empty and stepping does nothing.
 */
#include "level/vcam_row.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/world/world.h"

namespace altar {

void VCamRow::onCreate() {
    elements.clear();
    if (SceneObject* container = levelContainer.get()) {
        for (int i = 0; i < container->childCount(); ++i) {
            elements.emplace_back(container->child(i));
        }
    }
    for (auto& e : elements) {
        if (SceneObject* o = e.get()) {
            o->setActive(false);
        }
    }
    if (!elements.empty()) {
        currentIndex = 0;
        setShown(0, true);
    }
}

void VCamRow::setShown(std::int32_t index, bool shown) {
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size()) {
        return;
    }
    // An entry whose object is gone is passed over but keeps its place, so the other indices do
    // not shift.
    if (SceneObject* o = elements[static_cast<std::size_t>(index)].get()) {
        o->setActive(shown);
    }
}

void VCamRow::onUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr || elements.empty()) {
        return;
    }
    if (input->keyWentDown(Key::RightArrow)) {
        SelectNextLevel();
    } else if (input->keyWentDown(Key::LeftArrow)) {
        SelectPreviousLevel();
    } else if (input->keyWentDown(Key::Return)) {
        setEnabled(false);
    }
}

void VCamRow::SelectNextLevel() {
    if (elements.empty()) {
        return;
    }
    setShown(currentIndex, false);
    // Stops at the last element: with 3 elements, index 2 gives min(3, 2) = 2, and the same camera
    // is shown again.
    currentIndex = std::min(currentIndex + 1, static_cast<std::int32_t>(elements.size()) - 1);
    setShown(currentIndex, true);
}

void VCamRow::SelectPreviousLevel() {
    if (elements.empty()) {
        return;
    }
    setShown(currentIndex, false);
    currentIndex = std::max(currentIndex - 1, 0);
    setShown(currentIndex, true);
}

SceneObject* VCamRow::CurrentElement() const {
    if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= elements.size()) {
        return nullptr;
    }
    return elements[static_cast<std::size_t>(currentIndex)].get();
}

Transform* VCamRow::GetCurrentElement() const {
    SceneObject* o = CurrentElement();
    return o != nullptr ? &o->transform() : nullptr;
}

}  // namespace altar
