#pragma once

// The grounds a structure may be built on, asked of every cell of the map by
// the site searches: the four water ids copied once, so that a test is a few
// comparisons.
struct s_GroundKinds
{
    explicit s_GroundKinds(const int (&water)[4])
        : m_Inland(water[0]), m_Sea(water[1]), m_DarkSea(water[2]), m_EdgeSea(water[3])
    {
    }

    bool IsOcean(int ground) const
    {
        return ground != -1 && (ground == m_Sea || ground == m_DarkSea || ground == m_EdgeSea);
    }
    bool IsWater(int ground) const { return IsOcean(ground) || (ground != -1 && ground == m_Inland); }
    // Ocean, or plain, desert, forest, patch or snow ground that is not water.
    bool IsBuilding(int ground) const
    {
        if (IsOcean(ground))
            return true;
        if (ground != -1 && ground == m_Inland)
            return false;
        return ground == 0 || ground == 10 || ground == 15 || ground == 16 || ground == 17 || ground == 20 ||
               ground == 52;
    }

    int m_Inland;
    int m_Sea;
    int m_DarkSea;
    int m_EdgeSea;
};
