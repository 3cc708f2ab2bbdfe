#include "game/spawn_count_down.h"

#include <cstddef>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HM_COUNT_DOWN_AVX2 1
#include <immintrin.h>
#endif

namespace
{
// One record at a time, without a branch a record.
void CountDownEach(s_SpawnState* records, int count, float dt)
{
    for (int i = 0; i < count; ++i)
    {
        s_SpawnState& record = records[i];
        float timer = record.m_Timer;
        bool counting = record.m_Used != 0 && !(timer <= 0.0f);
        float next = timer - dt;
        next = next <= 0.0f ? 0.0f : next;
        record.m_Timer = counting ? next : timer;
    }
}

#ifdef HM_COUNT_DOWN_AVX2
static_assert(sizeof(s_SpawnState) == 12 && offsetof(s_SpawnState, m_Timer) == 8,
              "eight records are three vectors, a timer two words after its record's first");

// Eight records (24 words, three vectors of eight) at a time, changed in
// place: the records of a frame's walk lie end to end, and picking their
// timers out and back costs more shuffles than the count-down itself. Each
// timer's lane is paired with its record's first word, two words back, m_Used
// in its low byte. Lanes that are not timers are written back as they were.
// The records done are returned.
__attribute__((target("avx2"))) int CountDownEightAtATime(s_SpawnState* records, int count, float dt)
{
    const __m256 zero = _mm256_setzero_ps();
    const __m256 step = _mm256_set1_ps(dt);
    // Per vector, m_Used's byte in the timers' lanes.
    const __m256i usedBytes[3] = {_mm256_setr_epi32(0, 0, 0xff, 0, 0, 0xff, 0, 0),
                                  _mm256_setr_epi32(0xff, 0, 0, 0xff, 0, 0, 0xff, 0),
                                  _mm256_setr_epi32(0, 0xff, 0, 0, 0xff, 0, 0, 0xff)};
    // The first vector's timers (lanes 2 and 5) have their first words in
    // its own lanes 0 and 3.
    const __m256i firstOfFirst = _mm256_setr_epi32(0, 0, 0, 0, 0, 3, 0, 0);
    float* words = reinterpret_cast<float*>(records);
    int done = 0;
    for (; done + 8 <= count; done += 8)
    {
        float* block = words + 3 * done;
        __m256 timers[3] = {_mm256_loadu_ps(block), _mm256_loadu_ps(block + 8), _mm256_loadu_ps(block + 16)};
        // The other vectors' first words are read two words back, before the
        // block's stores (read after, they would wait on them).
        __m256i firstWords[3] = {_mm256_permutevar8x32_epi32(_mm256_castps_si256(timers[0]), firstOfFirst),
                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 6)),
                                 _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 14))};
        for (int k = 0; k < 3; ++k)
        {
            __m256i unused =
                _mm256_cmpeq_epi32(_mm256_and_si256(firstWords[k], usedBytes[k]), _mm256_setzero_si256());
            __m256 counting =
                _mm256_andnot_ps(_mm256_castsi256_ps(unused), _mm256_cmp_ps(timers[k], zero, _CMP_NLE_UQ));
            __m256 next = _mm256_sub_ps(timers[k], step);
            next = _mm256_andnot_ps(_mm256_cmp_ps(next, zero, _CMP_LE_OQ), next);
            _mm256_storeu_ps(block + 8 * k, _mm256_blendv_ps(timers[k], next, counting));
        }
    }
    return done;
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif
}

void CountDownSpawnTimers(s_SpawnState* records, int count, float dt)
{
    if (count <= 0)
        return;
    int done = 0;
#ifdef HM_COUNT_DOWN_AVX2
    if (HasAvx2())
        done = CountDownEightAtATime(records, count, dt);
#endif
    CountDownEach(records + done, count - done, dt);
}
