#pragma once
// Every key the game keeps in the settings store, with its default and the
// labels the menus show for each option. Keys are case-sensitive and must stay
// as they are: renaming one loses the players' saved value.
#include <array>
#include <cstdint>
#include <string_view>

namespace orv::keys {

// Int keys absent from the store read as this unless noted otherwise.
inline constexpr int32_t IntDefault = 0;

// --- Game options ---------------------------------------------------------
inline constexpr const char* Diff = "Diff";
inline constexpr std::array<const char*, 5> DiffLabels = {
    "Difficulty - Easy", "Difficulty - Normal", "Difficulty - Hard", "Difficulty - Extreme",
    "Difficulty - Impossible"};

inline constexpr const char* Orvella = "Orvella";
inline constexpr const char* Grandpa = "Grandpa";
inline constexpr std::array<const char*, 3> GrandpaLabels = {
    "Grandpa (off)", "Grandpa (on with cane)", "Grandpa (on with shotgun)"};

// On/off options.
inline constexpr const char* EL = "EL";
inline constexpr const char* Dark = "Dark";
inline constexpr const char* Textures = "Textures";
inline constexpr const char* Arachno = "Arachno";
inline constexpr const char* Extras = "Extras";
inline constexpr const char* PoisonTrap = "PoisonTrap";
inline constexpr const char* MoreTraps = "MoreTraps";
inline constexpr const char* RoboDesigns = "RoboDesigns";
inline constexpr const char* FlashL = "FlashL";
inline constexpr const char* Holiday = "Holiday";

inline constexpr const char* CURVERSION = "CURVERSION";
inline constexpr std::array<const char*, 3> CURVERSIONLabels = {
    "Game Version (1.0)", "Game Version (1.7)", "Game Version (1.8)"};

inline constexpr const char* PresetChoosin = "PresetChoosin";
inline constexpr std::array<const char*, 7> PresetChoosinLabels = {
    "Item Preset Chooser (in order)", "Item Preset Chooser (random)", "Item Preset Chooser (1)",
    "Item Preset Chooser (2)",        "Item Preset Chooser (3)",      "Item Preset Chooser (4)",
    "Item Preset Chooser (5)"};

inline constexpr const char* Chase = "Chase";
inline constexpr std::array<const char*, 4> ChaseLabels = {
    "Chase Music (default)", "Chase Music (1.7.9.3)", "Chase Music (Orvella 2)",
    "Chase Music (Orvella 3)"};

inline constexpr const char* Outlines = "Outlines";
inline constexpr std::array<const char*, 11> OutlinesLabels = {
    "Outlines (off)",    "Outlines (yellow)", "Outlines (orange)", "Outlines (red)",
    "Outlines (magenta)", "Outlines (purple)", "Outlines (blue)",   "Outlines (cyan)",
    "Outlines (green)",  "Outlines (lime)",   "Outlines (black)"};

inline constexpr const char* FOV = "FOV";
inline constexpr std::array<const char*, 8> FOVLabels = {
    "Field of view (60f)", "Field of view (65f - Default)", "Field of view (70f)",
    "Field of view (75f)", "Field of view (80f)",           "Field of view (85f)",
    "Field of view (90f)", "Field of view (95f)"};
constexpr float fieldOfViewDegrees(int32_t option) { return 60.0f + 5.0f * static_cast<float>(option); }

inline constexpr const char* Quality = "Quality";
inline constexpr std::array<const char*, 4> QualityLabels = {
    "Texture quality (very low)", "Texture quality (low)", "Texture quality (medium)",
    "Texture quality (high)"};

inline constexpr const char* FPSCHOOSER = "FPSCHOOSER";
inline constexpr std::array<const char*, 4> FPSCHOOSERLabels = {
    "FPS Limit (30)", "FPS Limit (60)", "FPS Limit (90)", "FPS Limit (144)"};
inline constexpr std::array<int32_t, 4> FpsLimits = {30, 60, 90, 144};

// On/off options.
inline constexpr const char* V = "V";
inline constexpr const char* Music = "Music";
inline constexpr const char* Effects = "Effects";
inline constexpr const char* SPE = "SPE";
inline constexpr const char* SmoothM = "SmoothM";

// The volume key's name comes from the scene data; only its default is fixed.
inline constexpr float VolumeDefault = 1.0f;

inline constexpr const char* Sensitivity = "sensitivity";  // float
inline constexpr float SensitivityDefault = 2.0f;

// --- First run --------------------------------------------------------------
// Markers (0/1), each with the values the menu writes while it is still 0.
struct IntValue {
    const char* key;
    int32_t value;
};

inline constexpr const char* NewPlayer = "NewPlayer";
inline constexpr std::array<IntValue, 7> NewPlayerValues = {{
    {Diff, 1}, {Orvella, 1}, {Music, 1}, {FOV, 1}, {CURVERSION, 2}, {FPSCHOOSER, 1}, {Quality, 3}}};

inline constexpr const char* NewPlayerVER = "NewPlayerVER";
inline constexpr std::array<IntValue, 1> NewPlayerVERValues = {{{CURVERSION, 2}}};

inline constexpr const char* NewPlayerSENS = "NewPlayerSENS";
inline constexpr float NewPlayerSENSSensitivity = 14.0f;

inline constexpr const char* NewPlayerSPE = "NewPlayerSPE";
inline constexpr std::array<IntValue, 1> NewPlayerSPEValues = {{{SPE, 0}}};

inline constexpr const char* NewPlayerVER5 = "NewPlayerVER5";
inline constexpr std::array<IntValue, 1> NewPlayerVER5Values = {{{RoboDesigns, 0}}};

inline constexpr const char* SettingsSaved = "settingsSaved";

// --- Coins and purchases ----------------------------------------------------
inline constexpr const char* Coins = "Coins";  // float
inline constexpr float CoinsDefault = 0.0f;

struct Price {
    const char* key;
    int32_t coins;
};
inline constexpr const char* NM_BOUGHT = "NM_BOUGHT";
inline constexpr const char* GRANDPA_BOUGHT = "GRANDPA_BOUGHT";
inline constexpr const char* SH_BOUGHT = "SH_BOUGHT";
inline constexpr const char* IM_BOUGHT = "IM_BOUGHT";
inline constexpr const char* EXTRAS_BOUGHT = "EXTRAS_BOUGHT";
inline constexpr const char* CC_BOUGHT = "CC_BOUGHT";
inline constexpr const char* CH_BOUGHT = "CH_BOUGHT";
inline constexpr const char* TRAP_BOUGHT = "TRAP_BOUGHT";
inline constexpr const char* EXTRAPS_BOUGHT = "EXTRAPS_BOUGHT";
inline constexpr const char* ROBO_BOUGHT = "ROBO_BOUGHT";
inline constexpr const char* FLASH_BOUGHT = "FLASH_BOUGHT";
inline constexpr const char* VERC_BOUGHT = "VERC_BOUGHT";
inline constexpr std::array<Price, 12> Prices = {{
    {NM_BOUGHT, 3}, {GRANDPA_BOUGHT, 5}, {SH_BOUGHT, 5}, {IM_BOUGHT, 10}, {EXTRAS_BOUGHT, 5},
    {CC_BOUGHT, 4}, {CH_BOUGHT, 3}, {TRAP_BOUGHT, 3}, {EXTRAPS_BOUGHT, 7}, {ROBO_BOUGHT, 6},
    {FLASH_BOUGHT, 4}, {VERC_BOUGHT, 8}}};
// The price of a purchase key, or -1 when the key is not for sale.
constexpr int32_t priceOf(std::string_view key) {
    for (const Price& p : Prices)
        if (key == p.key) return p.coins;
    return -1;
}

// --- Achievements (0/1) -----------------------------------------------------
inline constexpr const char* EX_Door = "EX_Door";
inline constexpr const char* EX_Car = "EX_Car";
inline constexpr const char* EX_Pipe = "EX_Pipe";
inline constexpr const char* EX_Robo = "EX_Robo";
inline constexpr const char* EX_Both = "EX_Both";
inline constexpr const char* IM_Both = "IM_Both";
inline constexpr const char* Unseen = "Unseen";
inline constexpr const char* NoWP = "NoWP";
inline constexpr const char* NoDie = "NoDie";

// --- Game state ---------------------------------------------------------------
inline constexpr const char* Preset = "Preset";  // 0..4
inline constexpr int32_t PresetCount = 5;
inline constexpr const char* GameOverWhich = "GameOverWhich";  // 0..4
inline constexpr int32_t GameOverWhichCount = 5;
inline constexpr const char* Teddied = "Teddied";  // 0/1

// --- Desktop ------------------------------------------------------------------
// Beside the options above, read and written only by what they name. The
// controls page's key and button of each action: game/Controls.h.
inline constexpr const char* Gamma = "Gamma";  // float; absent until the first start's calibration
inline constexpr float GammaDefault = 1.0f, GammaMin = 0.5f, GammaMax = 2.5f;
inline constexpr const char* MouseLook = "MouseLook";  // float: degrees of turn per mouse count
inline constexpr float MouseLookDefault = 0.12f, MouseLookMin = 0.02f, MouseLookMax = 0.5f;
inline constexpr const char* InvertMouseY = "InvertMouseY";  // 0/1
inline constexpr const char* InvertStickY = "InvertStickY";  // 0/1
inline constexpr const char* Captions = "Captions";          // 0/1, off when absent

}  // namespace orv::keys
