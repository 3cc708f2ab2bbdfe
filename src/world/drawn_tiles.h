#pragma once
#include <algorithm>
#include <cstddef>
#include <list>
#include <vector>

class c_Tile;

// The tiles of a map that hold a base sprite, in the order they got it, each
// once (its callers see to that). Loading a whole world lists a hundred
// thousand of them: one block holds them all, where a list took a heap node
// each. It reads like the list it replaced.
class c_DrawnTiles
{
public:
    using value_type = c_Tile*;
    using iterator = std::vector<c_Tile*>::iterator;
    using const_iterator = std::vector<c_Tile*>::const_iterator;

    void push_back(c_Tile* tile) { m_Tiles.push_back(tile); }
    // Takes out every entry of the tile; the others keep their order.
    void remove(const c_Tile* tile) { m_Tiles.erase(std::remove(m_Tiles.begin(), m_Tiles.end(), tile), m_Tiles.end()); }
    template <class Predicate>
    void remove_if(Predicate predicate)
    {
        m_Tiles.erase(std::remove_if(m_Tiles.begin(), m_Tiles.end(), predicate), m_Tiles.end());
    }
    void clear() { m_Tiles.clear(); }
    void reserve(size_t count) { m_Tiles.reserve(count); }

    size_t size() const { return m_Tiles.size(); }
    bool empty() const { return m_Tiles.empty(); }
    c_Tile* operator[](size_t index) const { return m_Tiles[index]; }
    iterator begin() { return m_Tiles.begin(); }
    iterator end() { return m_Tiles.end(); }
    const_iterator begin() const { return m_Tiles.begin(); }
    const_iterator end() const { return m_Tiles.end(); }

    bool operator==(const std::list<c_Tile*>& other) const
    {
        return m_Tiles.size() == other.size() && std::equal(m_Tiles.begin(), m_Tiles.end(), other.begin());
    }

private:
    std::vector<c_Tile*> m_Tiles;
};

inline bool operator==(const std::list<c_Tile*>& list, const c_DrawnTiles& tiles) { return tiles == list; }
