/*
 * Shows a hint once per object name and remembers that in PlayerPrefs. The bare name marks the
 * hint as started, the name plus "Done" marks the first disable. The timer and that first disable
 * both end in StopHint, which can run twice without harm.
 */
#include "flow/TrackPadAnim.h"

#include "platform/engine/GameObject.h"
#include "platform/kits/Tween.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Graphic.h"

namespace game {

namespace {

engine::Graphic* GraphicOf(engine::RectTransform* rect) {
    return rect ? rect->gameObject()->GetComponent<engine::Graphic>() : nullptr;
}

}  // namespace

TrackPadAnim::TrackPadAnim() {
    RegisterMethod("DeActivated", &TrackPadAnim::DeActivated);
}

void TrackPadAnim::Start() {
    const std::string key = gameObject()->name();
    if (engine::PlayerPrefs::HasKey(key))
        return;
    // Written before the check of anim, so an object without one also counts as having shown its
    // hint. Objects with the same name share the key.
    engine::PlayerPrefs::SetInt(key, 1122);
    if (!anim)
        return;
    anim->gameObject()->SetActive(true);
    if (auto* graphic = GraphicOf(anim))
        kits::Tween::Fade(graphic, 0.7f, 0.7f).SetLoops(5, kits::LoopType::Yoyo);
    Invoke("DeActivated", 5.0f);
}

void TrackPadAnim::OnDisable() {
    const std::string key = gameObject()->name() + "Done";
    if (engine::PlayerPrefs::HasKey(key))
        return;
    engine::PlayerPrefs::SetInt(key, 1122);
    StopHint();
}

void TrackPadAnim::DeActivated() {
    StopHint();
}

void TrackPadAnim::StopHint() {
    if (!anim)
        return;
    // The fade is ended before its object is hidden, so no tween goes on working on a hidden
    // graphic.
    if (auto* graphic = GraphicOf(anim))
        kits::Tween::Kill(graphic);
    anim->gameObject()->SetActive(false);
}

}  // namespace game
