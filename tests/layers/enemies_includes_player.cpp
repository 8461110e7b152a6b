// Enemies sit below the player: this include must not be found.
#include "player/melee_attcks.h"
