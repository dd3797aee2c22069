#pragma once
// The pictures of the lobby's entry, looked up together before its panels are built; each is decoded when a frame
// first shows it.

namespace lobby {

/// The game icons of the gold plaza, in the order they are shown.
inline constexpr const char* kGameIcons[] = {"res/scene_room/207.png", "res/scene_room/103.png"};

/// Decodes, several at a time on workers, the pictures of every panel that the lobby builds as it enters: one
/// panel at a time, the workers would wait between panels, and the largest pictures are in different panels.
void prefetch_entry_pictures();

} // namespace lobby
