#include "village/npc.h"

int c_NPC::GetQuest() { return -1; }

int c_NPC::GetCurrentQuest() { return -1; }
