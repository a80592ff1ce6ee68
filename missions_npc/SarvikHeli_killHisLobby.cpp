#include "missions_npc/SarvikHeli_killHisLobby.h"
