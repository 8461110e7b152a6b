// Enemies sit on the game flow: this include must be found.
#include "flow/task_manager.h"
