#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

/// A named template: a builder that fills a fresh root object (named after the template)
/// with children and components. Value type; empty when the name is unknown.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, std::shared_ptr<const Builder> builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }
    [[nodiscard]] const Builder* builder() const { return builder_.get(); }
    bool operator==(const Prefab& o) const { return builder_ == o.builder_; }

private:
    std::string name_;
    std::shared_ptr<const Builder> builder_;
};

}  // namespace engine
