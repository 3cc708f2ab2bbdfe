#include "engine/ref.h"

#include <algorithm>
#include <vector>

namespace eng
{
struct PoolAccess
{
    static unsigned& pooled(Ref* object) { return object->m_PooledCount; }
    static unsigned slot(const Ref* object) { return object->m_PoolSlot; }
};

namespace
{
std::vector<Ref*>& Pool()
{
    static std::vector<Ref*> pool;
    return pool;
}

// The batch being released right now: a destructor run by one release must
// be able to strike a later entry of the same batch.
std::vector<Ref*>* g_Draining = nullptr;

void Forget(std::vector<Ref*>& list, const Ref* object)
{
    std::replace(list.begin(), list.end(), const_cast<Ref*>(object), static_cast<Ref*>(nullptr));
}

// A single entry sits at its recorded slot, in the pool or in the batch being
// drained (a drain takes the pool's entries where they were).
bool ForgetAtSlot(std::vector<Ref*>& list, const Ref* object)
{
    unsigned slot = PoolAccess::slot(object);
    if (slot >= list.size() || list[slot] != object)
        return false;
    list[slot] = nullptr;
    return true;
}
}

void Ref::forgetInPool()
{
    if (m_PooledCount == 1 && (ForgetAtSlot(Pool(), this) || (g_Draining && ForgetAtSlot(*g_Draining, this))))
        return;
    Forget(Pool(), this);
    if (g_Draining)
        Forget(*g_Draining, this);
}

Ref* Ref::autorelease()
{
    ++m_PooledCount;
    m_PoolSlot = static_cast<unsigned>(Pool().size());
    Pool().push_back(this);
    return this;
}

namespace AutoreleasePool
{
void drain()
{
    // Releasing may autorelease more objects; those wait for the next drain.
    std::vector<Ref*> objects;
    objects.swap(Pool());
    std::vector<Ref*>* outer = g_Draining;
    g_Draining = &objects;
    for (Ref*& slot : objects)
    {
        Ref* object = slot;
        if (!object)
            continue;
        slot = nullptr;
        --PoolAccess::pooled(object);
        object->release();
    }
    g_Draining = outer;
}

unsigned pending()
{
    return static_cast<unsigned>(std::count_if(Pool().begin(), Pool().end(), [](Ref* o) { return o != nullptr; }));
}
}
}
