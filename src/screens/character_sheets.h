#pragma once

// The avatar's six sprite sheets of a sex ("kvol_res/girl_*.plist" for 1,
// "kvol_res/boy_*.plist" for 2) in the engine's sprite-frame cache: taken out
// when the sex changes or the save is replaced, loaded for the new one. Any
// other sex has no sheets.
namespace character_sheets
{
void Remove(int sex);
// The girl's in the order marche, attack, work, obtient, tools, grapin; the
// boy's attack, marche, obtient, work, tools, grapin.
void Load(int sex);
}
