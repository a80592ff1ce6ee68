#pragma once

#include <string>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"

namespace game {

/// A message box that shows one of its texts for 4 s of game time. Main thread only.
class UIMessageSystem : public engine::MonoBehaviour {
public:
    UIMessageSystem();

    static inline engine::Ref<UIMessageSystem> Instance;

    std::vector<std::string> message;
    engine::Ref<engine::GameObject> bgPanel;
    engine::Ref<engine::Text> dialogText;

    void Awake() override;

    /// Shows message `index`; a bad index, or no text or panel, does nothing. An earlier
    /// message's 4 s still end the box, also when a newer one is up.
    void ShowMessage(int index);

private:
    engine::Routine HideLater();

    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
