#pragma once

// The character's six body sheets in the sprite-frame cache, one set per sex:
// "kvol_res/girl_*.plist" for sex 1, "kvol_res/boy_*.plist" for sex 2 and for
// any other stored value (an account without a character yet, a damaged save),
// so that the avatar always has its layers.
namespace CharacterSheets
{
const int k_SheetCount = 6;
// The sex's sheets, k_SheetCount of them.
const char* const* SheetsOf(int sexe);
// "girl" or "boy": the sheets' file prefix for a stored sex.
const char* Prefix(int sexe);

// The character's sex changed from oldSexe to newSexe: the old sex's sheets
// leave the cache, then the new sex's come in. A change between values that
// share their sheets touches none.
void Swap(int oldSexe, int newSexe);
}
