#pragma once
#include <string>

// enter-interior: the player's cell becomes a door into a new interior, as
// the tower words make one, and the game starts the transit a door starts.
namespace host
{
struct s_InteriorDoor
{
    int templateID = 0;
    int sizeX = 0;
    int sizeY = 0;
    int arrivalX = 0;
    int arrivalY = 0;
    int mapLevel = 0;
    int artifact = -1;
    bool heartChest = false;
};

// The door's line ("door Zone3 template 1 size 60x60 arrival 30,56 level 1
// artifact -1 heart 0 at 84,84"), or false with the reason: no game with a
// current map and a player, no map template of that id, the player off the map.
bool EnterInterior(const s_InteriorDoor& door, std::string& told, std::string& error);

// enter-door: the player steps onto the index-th transition of the current
// map (the order its stored row lists them; an interior's way back is 0) and
// the game starts its transit as that step does. The line: "door 1 Zone4
// template 7 size 60x60 arrival 30,56 level 2 artifact -1 at 12,40"; false
// with the reason: no game, no such transition.
bool EnterDoor(int index, std::string& told, std::string& error);
}
