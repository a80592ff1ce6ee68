/*
 * Tracks which item set is in hand and shows only that set's object. One change handler is shared
 * by all managers and is told of an update before any item is switched, so during its call
 * ActiveItem still gives the previous item.
 */
#include "platform/kits/ItemSetManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace kits {

namespace {
engine::ResetHook resetChangeHandler{[] { ItemSetManager::SetItemSetChangeHandler(nullptr); }};
}  // namespace

std::function<void(int)>& ItemSetManager::ChangeHandler() {
    static std::function<void(int)> handler;
    return handler;
}

void ItemSetManager::SetItemSetChangeHandler(std::function<void(int)> handler) {
    ChangeHandler() = std::move(handler);
}

void ItemSetManager::UpdateActiveItemSet(int categoryIndex, int itemSetIndex) {
    if (categoryIndex != 0)
        return;
    // Calls a copy, so the handler can replace or clear the stored one while it runs.
    if (auto handler = ChangeHandler())
        handler(itemSetIndex);
    // With three sets, index 3 becomes -1, which equals no i below, so every item is hidden.
    const bool known = itemSetIndex >= 0 && itemSetIndex < static_cast<int>(itemSets.size());
    active_ = known ? itemSetIndex : -1;
    for (int i = 0; i < static_cast<int>(itemSets.size()); ++i) {
        if (itemSets[static_cast<std::size_t>(i)])
            itemSets[static_cast<std::size_t>(i)]->SetActive(i == active_);
    }
}

engine::GameObject* ItemSetManager::ActiveItem() const {
    if (active_ < 0 || active_ >= static_cast<int>(itemSets.size()))
        return nullptr;
    return itemSets[static_cast<std::size_t>(active_)].Get();
}

}  // namespace kits
