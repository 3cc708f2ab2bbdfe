#pragma once

class c_Interface;

// The marks of the in-game tab bar, as the crafting list and the quest list
// show them: a story quest ready to hand in, new items, a new recipe, a new
// treasure map, and news in the book (achievements, monsters, collections).
namespace tab_marks
{
// Whether some villager, in id order, has its story quest (named, not
// repeatable, in the quest table) ready as its first ready quest.
bool StoryQuestReady();
void Show(c_Interface& screen);
}
