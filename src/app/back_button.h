#pragma once

namespace dt {

class World;

// The desktop's back key (Escape) and a phone's back button. It presses the
// way back of what lies on top, the first of these that is active and accepts
// the player: a full-screen ad's close, the topmost button named "Back", a
// panel's corner cross ("CloseBtn"), a finished briefing's "ContinueBtn",
// "Home", "PauseButton". Nothing under a full-screen panel's backdrop counts,
// so a panel without a way back of its own swallows the key. Returns whether
// a button was pressed.
bool pressBackButton(const World& world);

} // namespace dt
