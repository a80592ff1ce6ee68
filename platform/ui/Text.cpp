#include "platform/ui/Text.h"

// Text is all inline; this file keeps the class's source beside its header.
