/*
 * Stores local position, rotation and scale, and derives world values from them through the parent
 * chain. Setters call Changed, which drops the kept world values here and below; the next read
 * refills them through Refresh and Fill. World-space setters first convert into the parent's
 * space, so the local values remain the one source. Re-parenting updates the links on both sides,
 * then passes scene and activation on to the engine's object table.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

namespace {
// An axis of scale 0 gives 0 instead of infinity: (2, 0, 4) becomes (0.5, 0, 0.25). What was
// flattened on that axis cannot be recovered.
Vector3 SafeInverseScale(const Vector3& s) {
    return {s.x != 0 ? 1.0f / s.x : 0.0f, s.y != 0 ? 1.0f / s.y : 0.0f, s.z != 0 ? 1.0f / s.z : 0.0f};
}
}  // namespace

// Scales, rotates, then moves, and repeats this in the parent. With scale 2, no rotation and
// position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0). It reads local fields and not the
// kept world values, so Fill can rely on it.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, starting at the root: in the same example (7, 0, 0) loses the
// position to give (6, 0, 0), then halves to (3, 0, 0).
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Vector3::Scale(SafeInverseScale(localScale_),
                          Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

// Leaves positions out, so it suits offsets and not points.
Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(v) : v;
}

// The version rises only when kept values are dropped, so several sets in a row count once.
// poseVersion() refills before it returns, which makes sure that the next change is counted.
void Transform::Changed() {
    if (!worldKept_)
        return;
    worldKept_ = false;
    ++poseVersion_;
    for (Transform* child : children_)
        child->Changed();
}

// The same arithmetic as walking the chain each time: positions go through TransformPoint from the
// parent up, rotation and scale build on the parent's (kept) values.
void Transform::Fill() const {
    if (parent_) {
        // The parent must be filled first, since its kept rotation and scale are read directly
        // below.
        parent_->Refresh();
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied per axis, ignoring rotation: a child turned 90 degrees under a parent scaled
        // (2, 1, 1) still reports a doubled x.
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldKept_ = true;
}

Vector3 Transform::position() const {
    // A root's local values are its world values, so no refill is needed.
    if (!parent_)
        return localPosition_;
    Refresh();
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    Changed();
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetLocalPosition(const Vector3& local) {
    Changed();
    localPosition_ = local;
}

Quaternion Transform::rotation() const {
    if (!parent_)
        return localRotation_;
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    Changed();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
    // stops rounding errors from building up over repeated turns.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world).normalized();
}

void Transform::SetLocalRotation(const Quaternion& local) {
    Changed();
    localRotation_ = local.normalized();
}

void Transform::SetLocalScale(const Vector3& scale) {
    Changed();
    localScale_ = scale;
}

Vector3 Transform::lossyScale() const {
    if (!parent_)
        return localScale_;
    Refresh();
    return worldScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::Translate(const Vector3& delta, Space space) {
    // The self-space delta is rotated but not scaled, so its length stays in world units whatever
    // the object's scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    Quaternion r = Quaternion::Euler(eulerDeg);
    if (space == Space::Self) {
        // A turn multiplied on the right is about the object's own axes; on the left, as below, it
        // is about the world's.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angleDeg, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDeg, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angleDeg, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDeg) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    // Turns the offset from the point, then the object by the same amount. Half a turn about y
    // through the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target)
        LookAt(target->position(), worldUp);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 there is no usable direction, so the rotation is left as it is.
    if (dir.sqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // Finding this object above the new parent means the link would close a loop, and the walks up
    // parent_ would never end.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("Can't make '" + name() + "' a child of itself or of one of its children.");
            return;
        }
    }
    // Read while the old parent is still linked, because these values are derived through it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    // When the local pose is kept no setter runs below, so this call is what drops the world
    // values that came from the old parent.
    Changed();
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    if (worldPositionStays) {
        // These convert through parent_, so the new link must already be in place.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Changed();
        // World scale 2 under a parent of scale 4 becomes local scale 0.5; an axis where the
        // parent has scale 0 becomes 0.
        localScale_ =
            parent ? Vector3::Scale(worldScale, SafeInverseScale(parent->lossyScale())) : worldScale;
    }
    auto& st = EngineState::Get().objects;
    GameObject* go = gameObject();
    // Becoming a root leaves the scene handle as it was; a new parent hands its own to the whole
    // subtree.
    if (parent)
        st.SetSceneOfSubtree(go, parent->gameObject()->sceneHandle_);
    if (!go->IsPendingDestroy())
        st.RefreshActive(go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->IsPendingDestroy() || child->name() != first)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // A failed search goes on to the next sibling of the same name, so "a/b" is found even
        // when only the second "a" has a "b".
        if (Transform* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_)
        return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C. World values
    // do not depend on sibling order, so nothing is dropped.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size still counts this child, so it is one too high; the clamp in SetSiblingIndex brings
    // it down to the last place.
    SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0);
}

void Transform::DetachChildren() {
    // A copy, because SetParent erases from children_ during the loop.
    auto children = children_;
    for (Transform* child : children)
        child->SetParent(nullptr, true);
}

// An object counts as a child of itself, and a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other)
            return true;
    }
    return false;
}

}  // namespace engine
