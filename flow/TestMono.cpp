/*
 * Supplies the scroll list with gun entries and passes its resting position on to the gun screen.
 * Awake fills the content first and then attaches callbacks through which the list pulls count and
 * names. When the list comes to rest, the index goes to GunsSelection, then into the shared Equip
 * item set, and last VehicleSelection refreshes itself from that set.
 */
#include "flow/TestMono.h"

#include "flow/GunsSelection.h"
#include "flow/VehicleSelection.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "player_vehicles/Equip.h"

namespace game {

TestMono::TestMono() {
    RegisterMethod("ChangeContentListLength", &TestMono::ChangeContentListLength);
    RegisterMethod("RandomizeContentList", &TestMono::RandomizeContentList);
}

void TestMono::Awake() {
    ins = this;
    RandomizeContentList();
    if (scrollRect) {
        // The callbacks are stored in the list, so they hold a checked reference and answer 0 or
        // an empty name once this object is gone.
        engine::Ref<TestMono> self = this;
        scrollRect->itemCount = [self] { return self ? self->GetItemLength() : 0; };
        scrollRect->itemName = [self](int i) { return self ? self->GetItem(i).name : std::string{}; };
        // The id is kept so that OnDestroy can remove this very listener.
        listenerId_ = scrollRect->onComeToRest().AddListener([self](int i) {
            if (self)
                self->OnDragToTargetPosition(i);
        });
    }
}

void TestMono::OnDestroy() {
    if (scrollRect)
        scrollRect->onComeToRest().RemoveListener(listenerId_);
}

TestMono::Item TestMono::GetItem(int index) const {
    if (index < 0 || index >= GetItemLength())
        return {};
    return content[static_cast<std::size_t>(index)];
}

void TestMono::RandomizeContentList() {
    content.clear();
    const int pool = static_cast<int>(contentSpritePool.size());
    // Integer ranges exclude the maximum: with five pictures this is always 4.
    const int count = pool > 4 ? engine::Random::Range(4, pool) : pool;
    // Only the count can vary, the order is that of the pool: eight pictures give the first 4 to 7
    // of them, three give all three.
    for (int i = 0; i < count; ++i)
        content.push_back({contentSpritePool[static_cast<std::size_t>(i)], "item" + std::to_string(i)});
}

void TestMono::ChangeContentListLength() {
    RandomizeContentList();
    if (scrollRect)
        scrollRect->RefreshLength();
}

void TestMono::OnDragToTargetPosition(int targetContentListIndex) {
    engine::Debug::Log("targetContentListIndex is " + std::to_string(targetContentListIndex));
    if (GunsSelection::Instance)
        GunsSelection::Instance->UpdateWeapons(targetContentListIndex + 1);
    // Must be written before CheckUnlockGuns, which reads it; resting on index 3 stores item set
    // 4.
    game::Equip::m_ItemSetIndex = VehicleSelection::ItemSetForButton(targetContentListIndex);
    if (VehicleSelection::Instance)
        VehicleSelection::Instance->CheckUnlockGuns();
}

}  // namespace game
