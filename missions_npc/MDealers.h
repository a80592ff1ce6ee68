#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticEvent.h"

namespace game {

/// The dealers' hub: hides every dealer once a briefing ends and shows them again when a mission
/// fails or is restarted. Main thread only.
class MDealers : public engine::MonoBehaviour {
public:
    MDealers();

    static inline engine::Ref<MDealers> Instance;

    /// The dealer objects; only the first one's name is used (it names a stored key).
    std::vector<engine::Ref<engine::GameObject>> dealers;

    /// Asks the dealers to show themselves (those with a level left).
    static inline engine::StaticEvent onDelearsActivate;
    /// Asks the dealers to hide themselves.
    static inline engine::StaticEvent onDelearsDeActivate;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ActivateDealers();
    void DeActivateDealers();

    /// The value stored under the first dealer's object name when the hub wakes.
    static constexpr int kFirstDealerMark = 6676;

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
