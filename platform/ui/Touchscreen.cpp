/*
 * Simulates a touch screen by turning Press, Move and Lift calls into per-frame touches. The calls
 * only record pending changes in `fingers`; NextFrame, hooked to the start of a frame, turns these
 * into the `frame` snapshot that touchCount and GetTouch read. What a reader sees therefore stays
 * the same for the whole frame.
 */
#include "platform/ui/Touchscreen.h"

#include <algorithm>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/engine/Runtime.h"

namespace engine {

namespace {

struct Finger {
    int id = 0;
    Vector2 position;
    Vector2 pendingDelta;
    // Both flags can be set at once, when a finger is pressed and lifted between two frames. Began
    // is reported first and the lift waits for the next frame, so a quick tap still shows both
    // phases.
    bool beganPending = true;
    bool liftPending = false;
    bool ended = false;  // seen Ended this frame
};

std::vector<Finger> fingers;  // down now, in the order they went down
std::vector<Touch> frame;     // what this frame sees

ResetHook resetTouches{[] {
    fingers.clear();
    frame.clear();
}};

void NextFrame() {
    frame.clear();
    for (Finger& f : fingers) {
        Touch t;
        t.fingerId = f.id;
        if (f.beganPending) {
            // Moves before the first frame only shift where it began.
            f.position = f.position + f.pendingDelta;
            t.position = f.position;
            t.phase = TouchPhase::Began;
            f.beganPending = false;
        } else {
            t.deltaPosition = f.pendingDelta;
            f.position = f.position + f.pendingDelta;
            t.position = f.position;
            // A lift wins over movement, but the last delta is still reported with Ended.
            t.phase = f.liftPending                          ? TouchPhase::Ended
                      : f.pendingDelta.sqrMagnitude() > 0.0f ? TouchPhase::Moved
                                                             : TouchPhase::Stationary;
        }
        // The moves are now part of the position; keeping them would apply them again next frame.
        f.pendingDelta = Vector2::zero();
        f.ended = t.phase == TouchPhase::Ended;
        frame.push_back(t);
    }
    // A finger seen Ended this frame is gone: the same id may go down again at once.
    std::erase_if(fingers, [](const Finger& f) { return f.ended; });
}

void HookIntoFrames() {
    // The static initializer runs once, so repeated presses do not add NextFrame again.
    static const bool hooked = [] {
        Runtime::AddFrameStartHook(NextFrame);
        return true;
    }();
    (void)hooked;
}

Finger* Down(int fingerId) {
    auto it = std::find_if(fingers.begin(), fingers.end(),
                           [fingerId](const Finger& f) { return f.id == fingerId; });
    // A lifted finger counts as not down, so later moves and lifts are ignored. The pointer goes
    // into the `fingers` vector and must not be kept past a change to it.
    return it == fingers.end() || it->liftPending ? nullptr : &*it;
}

}  // namespace

int Touchscreen::touchCount() {
    return static_cast<int>(frame.size());
}

Touch Touchscreen::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        return {};
    return frame[static_cast<std::size_t>(index)];
}

void Touchscreen::Press(int fingerId, Vector2 position) {
    AssertMainThread("Touchscreen.Press");
    HookIntoFrames();
    // This also matches a finger whose lift is still pending: its id is free again only after the
    // frame that reports Ended.
    if (std::any_of(fingers.begin(), fingers.end(), [fingerId](const Finger& f) { return f.id == fingerId; }))
        return;
    Finger f;
    f.id = fingerId;
    f.position = position;
    fingers.push_back(f);
}

void Touchscreen::Move(int fingerId, Vector2 delta) {
    AssertMainThread("Touchscreen.Move");
    if (Finger* f = Down(fingerId))
        f->pendingDelta = f->pendingDelta + delta;
}

void Touchscreen::Lift(int fingerId) {
    AssertMainThread("Touchscreen.Lift");
    if (Finger* f = Down(fingerId))
        f->liftPending = true;
}

}  // namespace engine
