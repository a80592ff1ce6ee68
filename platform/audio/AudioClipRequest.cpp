#include "platform/audio/AudioClipRequest.h"

// AudioClipRequest is all inline; AudioClips fills its state.
