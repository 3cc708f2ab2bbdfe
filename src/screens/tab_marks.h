#pragma once

class c_Interface;

// The tab bar's news marks, which every tabbed menu shows the same way: a
// villager's story quest ready to hand in, new items, recipes and treasure
// maps, and news for the book (achievements, monsters, collections).
void ShowTabMarks(c_Interface& screen);
