#include "missions_npc/GetBackMoneySuitcase.h"
