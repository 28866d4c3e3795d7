/*
 * Derives world poses lazily from local values and the parent chain. Setters store local values
 * and call MarkDirty, which raises version_ and flags the cached world values of the subtree;
 * localToWorldMatrix and rotation rebuild them on demand, parents first, each behind its own flag.
 * World-space setters convert through the parent and end in local values. SetParent and Unlink
 * keep parent_ and the parent's children_ in step, so links must not be edited on one side alone.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"

namespace engine {

namespace {
// The same value to the bit: writing it again leaves the local matrix as it was.
template <typename T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
}  // namespace

// The recursion cleans the parent first, so its world_ and chainVersion_ are current when read
// here. A moved parent makes only the product stale; local_ has its own flag and is reused.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        if (!localValid_) {
            local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
            localValid_ = true;
        }
        world_ = parent_ ? parent_->localToWorldMatrix().MultiplyAffine(local_) : local_;
        chainVersion_ = version_ + (parent_ ? parent_->chainVersion_ : 0);  // the parent is clean now
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m(0, 3), m(1, 3), m(2, 3)};
}

// chainVersion_ is stored here too, because changeVersion() trusts it once either flag is clear.
Quaternion Transform::rotation() const {
    if (rotationDirty_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        chainVersion_ = version_ + (parent_ ? parent_->chainVersion_ : 0);
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetLocalPosition(Vector3 p) {
    const bool same = SameBits(localPosition_, p);
    localPosition_ = p;
    MarkDirty(same);
}

void Transform::SetRotation(Quaternion r) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r);
}

void Transform::SetLocalRotation(Quaternion r) {
    const bool same = SameBits(localRotation_, r);
    localRotation_ = r;
    MarkDirty(same);
}

void Transform::SetLocalScale(Vector3 s) {
    const bool same = SameBits(localScale_, s);
    localScale_ = s;
    MarkDirty(same);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = Quaternion::Inverse(parent_->rotation()) * r;
    } else {
        localPosition_ = p;
        localRotation_ = r;
    }
    MarkDirty();
}

// A product per axis that ignores rotation: scale 3 under a parent of scale 2 gives 6.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Kept until the world matrix changes: children placed in world space ask for it often.
    const Matrix4x4& world = localToWorldMatrix();
    if (!inverseValid_) {
        inverse_ = world.inverse();
        inverseValid_ = true;
    }
    return inverse_;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

// Self uses TransformDirection, which rotates without scaling, so a delta of 1 moves 1 world unit
// whatever the scale.
void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    // Order decides the axes: multiplying on the right turns about the local ones, on the left
    // about the world ones.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

// The offset from point is turned and added back: from (3,0,0), 180 degrees about y through
// (1,0,0) gives (-1,0,0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    if (parent && (parent == this || parent->IsChildOf(*this))) return false;
    // The world pose is read before the link changes; afterwards the old chain could no longer
    // give it.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    Scene* scene = gameObject_->scene();
    // Past every version seen under the old chain, for this transform and those below it.
    const std::uint64_t seen = changeVersion();
    Unlink();
    parent_ = parent;
    // With own version 2 and an old parent at 5, seen is 7 and this becomes 10, so even under a
    // parent at 0 the sum exceeds 7.
    version_ += seen + 1;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(p);
            localRotation_ = Quaternion::Inverse(parent_->rotation()) * r;
            Vector3 ps = parent_->lossyScale();
            // Divides out the new parent's scale per axis: world 6 under 2 gives 3. A zero parent
            // axis keeps the world value, avoiding a division by zero.
            localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                           ps.z != 0 ? s.z / ps.z : s.z};
        } else {
            localPosition_ = p;
            localRotation_ = r;
            localScale_ = s;
        }
    }
    MarkDirty();
    gameObject_->OnParentChanged(scene);
    return true;
}

void Transform::Unlink() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// Empty parts and "." are skipped, so an empty path gives this transform and "A//B" equals "A/B".
// ".." climbs, giving null above a root. Among children of one name the first in sibling order is
// taken, without trying the others if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        if (part == "..") {
            next = current->parent_;
        } else {
            for (Transform* c : current->children_)
                if (c->gameObject_->name == part) {
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts after removal: in A, B, C, moving A to 1 gives B, A, C. Values out of range
// clamp to the ends. World poses don't depend on order, so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    HierarchyVersion::Bump();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Each SetParent call removes the child from children_, which is what ends the loop.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::MarkDirty(bool localUnchanged) {
    ++version_;
    localValid_ = localValid_ && localUnchanged;
    MarkWorldDirty();
}

// A child with both flags set has dirty descendants already, so moving a parent twice without
// reads visits only its direct children the second time. A valid inverse implies a clean world_,
// so the skip leaves no stale inverse behind.
void Transform::MarkWorldDirty() {
    dirty_ = rotationDirty_ = true;
    inverseValid_ = false;
    for (Transform* c : children_)
        if (!c->dirty_ || !c->rotationDirty_) c->MarkWorldDirty();
}

}  // namespace engine
