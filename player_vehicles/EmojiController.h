#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// A strip of emojis on a ride's panel, one shown at a time: the next every 7.66 s by itself,
/// or the one a ride asks for. Main thread only.
class EmojiController : public engine::MonoBehaviour {
public:
    static constexpr float kPeriod = 7.66f;

    EmojiController();

    std::vector<engine::Ref<engine::GameObject>> AllEmojis;
    bool isAutomatic = true;
    int CurrentEmojiIndex = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Shows emoji `index` alone; an index outside the strip changes nothing.
    void TunrOnAEmoji(int index);
    /// Shows the next emoji alone, after the last the first.
    void TurnOnNextEmoji();
    void TurnOffAllEmojis();
};

}  // namespace game
