#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

enum class Space { World, Self };

/// Position, rotation and scale of a game object, relative to its parent. Children are
/// ordered (sibling index). World values are computed through the parent chain once and kept
/// until this transform or one of its ancestors changes; scale is applied per axis (no shear).
class Transform : public Component {
public:
    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& world);
    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& local);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    [[nodiscard]] Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& local);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    [[nodiscard]] Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    [[nodiscard]] Vector3 TransformPoint(const Vector3& local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    [[nodiscard]] Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angleDeg, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDeg);
    /// Turns forward toward the target's position, with up as close to `worldUp` as possible.
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());

    [[nodiscard]] Transform* parent() const { return parent_; }
    /// Re-parents (null = root of the object's scene). With `worldPositionStays` the world pose
    /// is kept; otherwise the local pose is kept. The child goes last among its new siblings.
    /// Activation follows the new parent's state at once.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform* root() const;
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by sibling index; nullptr when out of range.
    [[nodiscard]] Transform* GetChild(int index) const;
    /// Child by name, or a path of names "a/b/c" below this one (inactive children included).
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    [[nodiscard]] bool IsChildOf(const Transform* other) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }

    /// A number that changes whenever the world pose or scale of this transform may have changed
    /// (it, an ancestor or its parent chain was set, even to the same values); equal numbers mean
    /// nothing changed in between. Main thread only.
    [[nodiscard]] std::uint32_t poseVersion() const {
        Refresh();
        return poseVersion_;
    }

private:
    friend class GameObject;
    friend class EngineState;
    friend class ObjectTable;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};

    // This transform's world pose is about to change: its kept world values, and those of its
    // descendants, are dropped. A transform whose values are kept has its parent's kept too, so
    // the walk stops where values are already dropped.
    void Changed();
    void Refresh() const {
        if (!worldKept_)
            Fill();
    }
    void Fill() const;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable bool worldKept_ = false;
    mutable std::uint32_t poseVersion_ = 0;
};

}  // namespace engine
