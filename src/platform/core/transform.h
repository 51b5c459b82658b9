#pragma once

#include <string_view>

#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace altar {

class SceneObject;

// Placement of a scene object relative to its parent. The hierarchy itself (who owns whom,
// sibling order) lives in SceneObject; the transform answers spatial questions and forwards
// hierarchy questions so callers can stay in transform terms.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { localRotation_ = Quat::euler(deg); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    // Product of the scales up the chain; exact only without rotated, non-uniform parents.
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    void translate(Vec3 delta) { setPosition(position() + delta); }
    void lookAt(Vec3 target);

    // Hierarchy, in transform terms.
    Transform* parent() const;
    void setParent(Transform* parent, bool keepWorldPlacement = true);
    int childCount() const;
    Transform* child(int index) const;
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();

  private:
    SceneObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
};

}  // namespace altar
