#pragma once

// Everything game code needs from the audio stand-in.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioEvent.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
