#pragma once
#include <string>

#include "gen_world_arguments.h"
#include "interior_map_checks.h"
#include "support/generator_canvas.h"

// The door fields with the content's door of the template's Type filled in
// where left unset; false with the reason when the template is unknown or the
// arrival lies outside the size. Needs g_Game's map templates.
bool ResolveDoor(const s_InteriorDoor& given, test_support::s_DoorFields& door, std::string& error);

// The kept interior one character a cell, a row a line: '#' rock or wall,
// '.' floor, '~' floor over water or lava, '+' a decoration on the floor,
// 'E' the entry, 'D' a transition, 'L' a lever, 'C' a chest, 'V' a villager,
// 'M' a monster standing on its cell.
std::string InteriorAscii(const s_KeptInterior& kept);

// The kept interior as a picture, `scale` pixels a cell: the cells as
// gen_world's layers.png draws them, the entry white, transitions red,
// levers yellow, chests orange, villagers cyan.
bool WriteInteriorPicture(const s_KeptInterior& kept, const std::string& path, int scale);

// gen_world --door: a new save.db in the out folder, the map holding the door
// as the current map, the interior behind the door generated and checked;
// prints what it made, writes interior.txt and interior.png there. 0 when it
// was stored and passed every check.
int RunOneInterior(const s_Arguments& arguments);
