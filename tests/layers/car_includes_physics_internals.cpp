// The physics world's private headers stay inside its package: this include must not be found.
#include "platform/physics/internal/physics_internals.h"
