#include "platform/kits/Animator.h"

#include "platform/engine/MainThread.h"

namespace kits {

namespace {

template <class Map>
auto ValueOr(const Map& map, std::string_view name, typename Map::mapped_type fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

void Animator::SetTrigger(std::string_view name) {
    engine::AssertMainThread("Animator::SetTrigger");
    triggers_.emplace_back(name);
}

void Animator::SetBool(std::string_view name, bool value) {
    bools_[std::string(name)] = value;
}
bool Animator::GetBool(std::string_view name) const {
    return ValueOr(bools_, name, false);
}
void Animator::SetInteger(std::string_view name, int value) {
    ints_[std::string(name)] = value;
}
int Animator::GetInteger(std::string_view name) const {
    return ValueOr(ints_, name, 0);
}
void Animator::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    return ValueOr(floats_, name, 0.0f);
}

}  // namespace kits
