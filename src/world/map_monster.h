#pragma once

class c_SpawnMonster;

// A monster standing on a map. So far only its spawn point, which names its
// definition; its sprite, hit points and behaviour come with the monsters'
// own work.
class c_MapMonster
{
public:
    explicit c_MapMonster(c_SpawnMonster* spawn) : m_Spawn(spawn) {}

    // Borrowed from the game's spawn buckets, never null.
    c_SpawnMonster* m_Spawn;
};
