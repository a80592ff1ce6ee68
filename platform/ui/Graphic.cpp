#include "platform/ui/Graphic.h"

// Graphic is all inline; this file keeps the class's source beside its header.
