#pragma once

#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/kits/CircularScrollList.h"

namespace game {

/// The gun carousel of the gun screen: feeds the circular scroll list one item per gun picture
/// and, when the list comes to rest, selects that gun.
class TestMono : public engine::MonoBehaviour {
public:
    TestMono();

    /// One carousel entry: its picture and its name ("item" + index).
    struct Item {
        std::string sprite;
        std::string name;
    };

    static inline engine::Ref<TestMono> ins;

    engine::Ref<kits::CircularScrollList> scrollRect;
    int carnumber = 0;
    /// One picture per gun.
    std::vector<std::string> contentSpritePool;
    std::vector<Item> content;

    void Awake() override;
    void OnDestroy() override;

    /// Entry `index`; an empty item when there is no such entry.
    [[nodiscard]] Item GetItem(int index) const;
    [[nodiscard]] int GetItemLength() const { return static_cast<int>(content.size()); }
    void ChangeContentListLength();
    void RandomizeContentList();
    void OnDragToTargetPosition(int targetContentListIndex);

private:
    int listenerId_ = 0;
    static inline engine::ResetHook resetStatics{[] { ins.Reset(); }};
};

}  // namespace game
