#pragma once
// The Material icons of the prompts tab, by code point from the font's own name table.

namespace penwick::prompt_icons {

inline constexpr char16_t addCircle = 0xe147;
inline constexpr char16_t download = 0xf090;
inline constexpr char16_t upload = 0xf09b;
inline constexpr char16_t folder = 0xe2c7;
inline constexpr char16_t folderOpen = 0xe2c8;
inline constexpr char16_t visibility = 0xe8f4;
inline constexpr char16_t visibilityOff = 0xe8f5;
inline constexpr char16_t formatListNumbered = 0xe242;
inline constexpr char16_t shuffle = 0xe043;
inline constexpr char16_t replay = 0xe042;
inline constexpr char16_t balance = 0xeaf6;
inline constexpr char16_t timer = 0xe425;
inline constexpr char16_t skipNext = 0xe044;
inline constexpr char16_t save = 0xe161;

} // namespace penwick::prompt_icons
