#pragma once

class c_Interface;

// Using an item from the backpack, the same from the backpack's context
// buttons and from the item detail popup.

// The potion takes effect for 900 s (replacing an active one), one leaves the
// backpack (a partial stack first), the game is saved, the caller drops the
// slot selection and both potion counters grow by one.
void DrinkPotionFromBackpack(c_Interface& caller, int itemID);

// The lesson of the book (8070 to 8077) is learned, within its cap, and the
// game saved; any other id teaches nothing.
void ApplyLesson(int itemID);
