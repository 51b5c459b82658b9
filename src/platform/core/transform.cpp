/*
 * Stores placement relative to the parent and works out world values on demand by walking up the
 * parent chain, so moving a parent needs no update of its children. World setters go the other
 * way, converting the value into the parent's space before storing it. Changes to parent or
 * sibling order go through the host, because the object tree is not held here.
 */
#include "platform/core/transform.h"

#include "platform/core/scene.h"
#include "platform/core/scene_host.h"
#include "platform/core/scene_object.h"

namespace altar {

namespace {
// An axis scaled to zero cannot be inverted, so it gives 0 instead of infinity or NaN.
float safeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
Vec3 safeDivide(Vec3 a, Vec3 b) {
    return {safeDivide(a.x, b.x), safeDivide(a.y, b.y), safeDivide(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p != nullptr ? &p->transform() : nullptr;
}

// Scales, then rotates, then moves, and repeats this in each ancestor. With position x = 1, scale
// 2 and no rotation, local x = 3 becomes 7 in the parent.
Vec3 Transform::transformPoint(Vec3 local) const {
    const Vec3 inParent = localPosition_ + localRotation_ * localScale_.scaled(local);
    const Transform* p = parent();
    return p != nullptr ? p->transformPoint(inParent) : inParent;
}

// Undoes transformPoint from the root down, in reverse order: x = 7 in the parent gives (7 - 1) /
// 2 = 3.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    const Vec3 inParent = p != nullptr ? p->inverseTransformPoint(world) : world;
    return safeDivide(localRotation_.inverse() * (inParent - localPosition_), localScale_);
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p != nullptr ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse must be on the left.
    // Normalizing keeps rounding errors from building up.
    localRotation_ = (p != nullptr ? p->rotation().inverse() * world : world).normalized();
}

// Multiplies scales axis by axis and ignores rotation, so it is inexact when a rotated child sits
// under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p != nullptr ? p->lossyScale().scaled(localScale_) : localScale_;
}

void Transform::lookAt(Vec3 target) {
    setRotation(Quat::lookRotation(target - position()));
}

void Transform::setParent(Transform* parent, bool keepWorldPlacement) {
    owner_->host().setParent(*owner_, parent != nullptr ? &parent->object() : nullptr,
                             keepWorldPlacement);
}

int Transform::childCount() const {
    return owner_->childCount();
}

Transform* Transform::child(int index) const {
    SceneObject* c = owner_->child(index);
    return c != nullptr ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    SceneObject* found = owner_->find(path);
    return found != nullptr ? &found->transform() : nullptr;
}

int Transform::siblingIndex() const {
    const SceneObject* p = owner_->parent();
    // A root has no parent list, so its scene must be set before this is called.
    const auto& siblings = p != nullptr ? p->children() : owner_->scene()->roots();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == owner_) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::setSiblingIndex(int index) {
    owner_->host().setSiblingIndex(*owner_, index);
}
void Transform::setAsLastSibling() {
    setSiblingIndex(1 << 30);
}
void Transform::setAsFirstSibling() {
    setSiblingIndex(0);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) {
        t = p;
    }
    return *t;
}

}  // namespace altar
