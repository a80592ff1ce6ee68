/*
 * Counts wrecked cars towards completing the level and manages the clip shown over the minimap.
 * GiveClip loads the player, PlayVideo schedules VideoOff, and VideoOff restores the minimap and
 * empties the player again.
 */
#include "missions_npc/ExpensiveCarCollection.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace game {

namespace {
constexpr int kCars = 10;
}

ExpensiveCarCollection::ExpensiveCarCollection() : StoryLevel(4, kCars, 0.0f, true) {
    RegisterMethod("PlayVideo", &ExpensiveCarCollection::PlayVideo);
    RegisterMethod("VideoOff", &ExpensiveCarCollection::VideoOff);
}

void ExpensiveCarCollection::Start() {
    // VideoOff clears the clip, so GiveClip has to come after it.
    VideoOff();
    GiveClip();
}

void ExpensiveCarCollection::GiveClip() {
    if (VideoClip && VideoPlayer)
        VideoPlayer->SetClip(VideoClip);
}

void ExpensiveCarCollection::PlayVideo() {
    // The call's return value is the delay before VideoOff, which Invoke finds by its registered
    // name.
    Invoke("VideoOff", PlayVideoOverMinimap(minimap, videoHolder, VideoPlayer));
}

void ExpensiveCarCollection::VideoOff() {
    if (minimap)
        minimap->SetActive(true);
    if (videoHolder)
        videoHolder->SetActive(false);
    if (VideoPlayer) {
        VideoPlayer->gameObject()->SetActive(false);
        if (VideoClip)
            VideoPlayer->ClearClip();
    }
}

void ExpensiveCarCollection::EnemyDeathCounterEvent() {
    ++Counter;
    engine::Debug::Log(std::to_string(Counter));
    // Only the tenth: the eleventh and later do nothing.
    if (Counter == deathsToComplete_)
        ScheduleCompletion(completionDelay_);
}

void ExpensiveCarCollection::Reinitialise() {
    StoryLevel::Reinitialise();
    // An earlier VideoOff left the player without a clip, so a replayed level needs it handed over
    // again.
    GiveClip();
}

}  // namespace game
