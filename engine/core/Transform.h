#pragma once
// Position, rotation and scale in a parent hierarchy. World values are derived from the
// parent chain and cached until something above changes. Children keep their order.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion r);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion r);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 up = Vector3::up());
    void LookAt(const Transform& target, Vector3 up = Vector3::up()) { LookAt(target.position(), up); }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (the local values change); otherwise the
    // local values are kept. A parent inside this transform's own subtree is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Path of child names separated by '/', e.g. "Armature/mixamorig:Hips"; null if absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

    // Increases whenever the world pose of this transform changes (its own or a parent's):
    // the sum of the change counts of the transforms up the chain, so that a change marks
    // nothing below it but their cached world values.
    // A clean transform (world values derived since the last change up the chain) answers
    // from the sum kept when it was derived; a dirty one adds up its chain.
    std::uint64_t changeVersion() const {
        if (!dirty_ || !rotationDirty_) return chainVersion_;
        std::uint64_t v = 0;
        for (const Transform* t = this; t; t = t->parent_) v += t->version_;
        return v;
    }

private:
    // A change of the local values (localUnchanged: the same values written again); the
    // version moves either way.
    void MarkDirty(bool localUnchanged = false);
    void MarkWorldDirty();
    void Unlink();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 local_;  // TRS of the local values, when localValid_
    mutable bool localValid_ = false;
    mutable Matrix4x4 world_;
    mutable Matrix4x4 inverse_;          // of world_, when inverseValid_
    mutable bool inverseValid_ = false;
    mutable Quaternion worldRotation_;
    // World values are derived again when asked for, the matrix and the rotation each on its
    // own (a rotation needs no matrix). For each, a clean transform has clean parents, so a
    // dirty one has dirty children: marking stops where it finds both dirty.
    mutable bool dirty_ = true;          // world_
    mutable bool rotationDirty_ = true;  // worldRotation_
    std::uint64_t version_ = 0;  // changes of this transform's own local values and parent
    mutable std::uint64_t chainVersion_ = 0;  // changeVersion() when derived, valid while either is clean

    friend class GameObject;
    friend class Engine;
};

}  // namespace engine
