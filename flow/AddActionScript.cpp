/*
 * Puts an A_ActionHighlighter on its object at start unless the key "ActionButton" is stored,
 * whatever its value.
 */
#include "flow/AddActionScript.h"

#include "flow/A_ActionHighlighter.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void AddActionScript::Start() {
    if (!engine::PlayerPrefs::HasKey("ActionButton"))
        gameObject()->AddComponent<A_ActionHighlighter>();
}

}  // namespace game
