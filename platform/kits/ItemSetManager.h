#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace kits {

/// The character-controller package's item-set manager on the character: which item set (gun) of
/// category 0 is active. Each item set is one item object under the character; the active set's
/// object is shown and every other one hidden. -1: nothing in hand. Main thread only.
class ItemSetManager : public engine::MonoBehaviour {
public:
    ItemSetManager() = default;
    /// A copy (Instantiate) takes the settings; its item objects are the copy's own (set by its builder).
    ItemSetManager(const ItemSetManager& other) : engine::MonoBehaviour(other) {}

    /// The item object of each item set, by index (an empty handle: a set with nothing to show).
    std::vector<engine::Ref<engine::GameObject>> itemSets;

    /// Makes `itemSetIndex` the active set of `categoryIndex` (only category 0 holds sets): the
    /// item-set change handler runs first with the index, then the items are shown and hidden.
    /// An index outside the sets leaves nothing in hand.
    void UpdateActiveItemSet(int categoryIndex, int itemSetIndex);
    /// The active item set of `categoryIndex` (-1: none).
    [[nodiscard]] int ActiveItemSetIndex(int categoryIndex) const {
        return categoryIndex == 0 ? active_ : -1;
    }
    /// The active item's object (null when nothing is in hand). Do not keep it past the frame.
    [[nodiscard]] engine::GameObject* ActiveItem() const;

    /// What every active item-set update runs first, with the new index (the game's weapon icon);
    /// one for the run, empty by default.
    static void SetItemSetChangeHandler(std::function<void(int)> handler);

private:
    static std::function<void(int)>& ChangeHandler();
    int active_ = -1;
};

}  // namespace kits
