#include "missions_npc/AgentElimination.h"
