#pragma once
// What the lobby needs loaded before it is shown: textures, sprite sheets and layout files.
inline constexpr int g_listPreloadCount = 10;
inline constexpr int g_listPlistCount = 13;
inline constexpr int g_listCSBCount = 65;

/// Textures for the texture cache.
extern const char* const g_listPreloadRes[g_listPreloadCount];
/// Sprite sheets by base name: "<name>.png" is the texture, "<name>.plist" its frame list.
extern const char* const g_listPreloadPlist[g_listPlistCount];
/// Layout files for the layout byte cache, in order; the last six repeat earlier entries.
extern const char* const g_listPreloadCSB[g_listCSBCount];
