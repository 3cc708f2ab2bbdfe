#pragma once

// The character's six body sheets in the sprite-frame cache, one set per sex:
// "kvol_res/girl_*.plist" for sex 1, "kvol_res/boy_*.plist" for sex 2.
namespace CharacterSheets
{
// The character's sex changed from oldSexe to newSexe: the old sex's sheets
// leave the cache (none for a sex other than 1 or 2), then the new sex's come
// in. An unchanged sex touches no sheet.
void Swap(int oldSexe, int newSexe);
}
