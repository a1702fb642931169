// The valid range of each of the game's stored settings, one entry per key: a stored value
// outside it is reset to the default given here when the settings are read, and the driver
// may not store one.

#include <climits>

#include "gameplay/LevelTable.h"
#include "platform/core/SettingRanges.h"
#include "state/BestTimes.h"
#include "state/GameConstants.h"
#include "state/PlayerSettings.h"

// key, lowest, highest, default
SKY_SETTING_RANGES({
    // Level 1 is always open; finishing the last level stores the one after it.
    {GameConstants::unlockedLevels, 1, LevelTable::kMaxLevels + 1, 1},
    {GameConstants::rateUs, 0, 1, 0},
    {GameConstants::car1, 0, 1, 0},
    {GameConstants::car2, 0, 1, 0},
    {GameConstants::car3, 0, 1, 0},
    {GameConstants::currency, 0, INT_MAX, 0},
    {GameConstants::tutorial, 0, 1, 0},
    {GameConstants::privacy, 0, 1, 0},
    {GameConstants::musicVolume, 0, 100, PlayerSettings::kDefaultMusicPercent},
    {GameConstants::effectsVolume, 0, 100, PlayerSettings::kDefaultEffectsPercent},
    {GameConstants::lookSpeed, PlayerSettings::kMinLookPercent, PlayerSettings::kMaxLookPercent,
     PlayerSettings::kDefaultLookPercent},
    {GameConstants::invertY, 0, 1, 0},
})

// Each level's best time ("bestTime1" ..), in whole seconds: 0 (never won) to a level's
// longest time limit.
SKY_SETTING_RANGES(BestTimes::ranges())
