#include "flow/A_HighLighter.h"

namespace game {

void A_HighLighter::OnEnable() {
    // TWEEN: local x to 100 over 1 s, ping-pong, once the tweening kit lands.
}

void A_HighLighter::OnDisable() {}

}  // namespace game
