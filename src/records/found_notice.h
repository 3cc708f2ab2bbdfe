#pragma once

// The HUD notice of an item found for the first time: "<code_8>: <item name>",
// shown for 4 seconds. Nothing without a game scene, its HUD or the item's
// definition.
void ShowFoundNotice(int itemID);
