#pragma once
#include <deque>
#include <mutex>

// The locked first-in-first-out queue between the game thread and a link's I/O
// thread. Each queue has one consumer, so empty() then pop_front() is safe.
template <typename T>
class Queue
{
public:
    Queue() = default;
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;
    virtual ~Queue() { clear(); }

    void push_back(const T& item)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Items.push_back(item);
    }

    // An empty queue gives a default T rather than undefined behaviour.
    T pop_front()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Items.empty())
            return T();
        T item = std::move(m_Items.front());
        m_Items.pop_front();
        return item;
    }

    // A copy of the front element (the frame being written), or a default T.
    T front()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Items.empty() ? T() : m_Items.front();
    }

    bool empty()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Items.empty();
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Items.clear();
    }

private:
    std::mutex m_Mutex;
    std::deque<T> m_Items;
};
