#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {

/// A script's hold on another component of its own object, for lookups made every frame: the
/// same answer as `owner.GetComponent<T>()`, searched for again only while there is none or the
/// one found is being destroyed (components are only ever appended, so a live first match stays
/// the first). A copy starts empty, so a cloned script looks on its own object.
template <class T>
class CachedComponent {
public:
    CachedComponent() = default;
    CachedComponent(const CachedComponent&) {}
    CachedComponent& operator=(const CachedComponent&) {
        found_.Reset();
        return *this;
    }

    /// The first live T on `owner`'s object; nullptr when it has none. Main thread only.
    [[nodiscard]] T* Get(const Component& owner) const {
        T* t = found_.Get();
        if (!t || t->IsPendingDestroy()) {
            t = owner.GetComponent<T>();
            found_ = t;
        }
        return t;
    }

private:
    mutable Ref<T> found_;
};

}  // namespace engine
