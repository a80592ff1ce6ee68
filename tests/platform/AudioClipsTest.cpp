/*
 * Checks asynchronous clip loading against stepped frames. The fixture registers two named songs
 * before each test; a test then queues loads, moves time on with Frame or Advance, and looks at
 * which callbacks ran or what its request holds. Registry, queue and load delay are reached
 * through static calls, so state belongs to the process and not to the fixture.
 */
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class AudioClipsTest : public GameTest {
protected:
    AudioClipsTest() {
        AudioClips::Register("Song1", 180.0f);
        AudioClips::Register("Song2", 200.0f);
    }
};

TEST_F(AudioClipsTest, AsyncLoadCompletesOnALaterFrameBeforeThatFramesUpdate) {
    std::vector<std::string> loaded;
    AudioClips::LoadAsync("Song2", [&](AudioClip clip) { loaded.push_back(clip.name()); });
    EXPECT_TRUE(loaded.empty());  // never during the call
    Frame();
    EXPECT_EQ(loaded, std::vector<std::string>{"Song2"});
    // A finished load must leave the queue: one more frame may not run its callback again.
    Frame();
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(AudioClipsTest, AnUnknownNameLoadsAsNoClip) {
    AudioClipRequest request = AudioClips::LoadAsync("NoSuchSong");
    EXPECT_FALSE(request.isDone());
    Frame();
    EXPECT_TRUE(request.isDone());
    // Done does not mean found. A caller has to test the asset as well as isDone.
    EXPECT_FALSE(request.asset());
    EXPECT_FALSE(AudioClips::Get("NoSuchSong"));
    EXPECT_FLOAT_EQ(AudioClips::Get("Song1").length(), 180.0f);
}

TEST_F(AudioClipsTest, CancelledLoadsNeverComplete) {
    int calls = 0;
    // Each callback adds a different amount, so the total tells which ones ran: 1000 or 100 would
    // betray a cancelled load, and 1 means only the middle one completed.
    int first = AudioClips::LoadAsync("Song1", [&](AudioClip) { calls += 1000; });
    AudioClips::Cancel(first);
    // Declared before the callback that captures it by reference, since the id exists only after
    // the later LoadAsync call.
    int second = 0;
    // This callback cancels a load that is due in the same frame, after it.
    AudioClips::LoadAsync("Song1", [&](AudioClip) {
        ++calls;
        AudioClips::Cancel(second);
    });
    second = AudioClips::LoadAsync("Song2", [&](AudioClip) { calls += 100; });
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AudioClips::pendingCount(), 0);
}

TEST_F(AudioClipsTest, TheLastOfTwoQuickRequestsIsTheSongThatPlays) {
    // The radio keeps one request and plays whatever it holds once done.
    auto* radio = GameObject::Create("radioAudioSource")->AddComponent<AudioSource>();
    AudioClipRequest current = AudioClips::LoadAsync("Song1");
    current = AudioClips::LoadAsync("Song2");
    Frame();
    ASSERT_TRUE(current.isDone());
    radio->SetClip(current.asset());
    radio->Play();
    EXPECT_EQ(AudioLog::Events().back().clip, "Song2");
}

TEST_F(AudioClipsTest, LoadsInFlightAreDroppedByAReset) {
    int calls = 0;
    AudioClips::SetLoadDelayFrames(3);
    AudioClips::LoadAsync("Song1", [&](AudioClip) { ++calls; });
    // Two frames out of a delay of three leave the load still queued when the reset comes.
    Frame();
    Frame();
    EXPECT_EQ(calls, 0);
    Runtime::Reset();
    EXPECT_EQ(AudioClips::pendingCount(), 0);
    EXPECT_EQ(AudioClips::loadDelayFrames(), 1);
    Advance(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(AudioClips::Has("Song1"));  // registrations are content, kept like templates
}

}  // namespace
