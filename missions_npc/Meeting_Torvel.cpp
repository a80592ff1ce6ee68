#include "missions_npc/Meeting_Torvel.h"
