/*
 * Reads the saved mode once, at start, so a later change leaves the objects as they are.
 */
#include "flow/show_in_mode.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/object_refs.h"
#include "platform/preference_store.h"

namespace dt {

void ShowInMode::onStart() { setAllActive(objects, prefs().getInt(key::Mode) == mode); }

} // namespace dt
