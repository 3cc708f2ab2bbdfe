#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Source-over for straight (not premultiplied) RGBA, the painter's one rule:
// BlendPixel states it; the texel forms below give the same bytes, four
// pixels at a time where the processor can (SSE2, on every x86-64), one by
// one elsewhere.
namespace eng
{
inline void BlendPixel(unsigned char* dst, int r, int g, int b, int a)
{
    if (a <= 0)
        return;
    if (a >= 255)
    {
        dst[0] = static_cast<unsigned char>(r);
        dst[1] = static_cast<unsigned char>(g);
        dst[2] = static_cast<unsigned char>(b);
        dst[3] = 255;
        return;
    }
    int below = dst[3] * (255 - a); // weight of what is there, times 255
    int total = a * 255 + below;
    dst[0] = static_cast<unsigned char>((r * a * 255 + dst[0] * below + total / 2) / total);
    dst[1] = static_cast<unsigned char>((g * a * 255 + dst[1] * below + total / 2) / total);
    dst[2] = static_cast<unsigned char>((b * a * 255 + dst[2] * below + total / 2) / total);
    dst[3] = static_cast<unsigned char>((total + 127) / 255);
}

// An untinted texel: opaque ones are copied, clear ones skipped, the rest blended.
inline void BlendTexel(unsigned char* dst, const unsigned char* t)
{
    if (t[3] == 255)
        memcpy(dst, t, 4);
    else if (t[3] != 0)
        BlendPixel(dst, t[0], t[1], t[2], t[3]);
}

// A tint: a channel times the tint's, over 255, rounded.
inline int Modulate(int value, int by) { return (value * by + 127) / 255; }

// A texel tinted (tint: RGBA), then blended.
inline void BlendTintedTexel(unsigned char* dst, const unsigned char* t, const unsigned char* tint)
{
    BlendPixel(dst, Modulate(t[0], tint[0]), Modulate(t[1], tint[1]), Modulate(t[2], tint[2]),
               Modulate(t[3], tint[3]));
}

#if defined(__SSE2__)
namespace blend_detail
{
inline uint32_t Load32Bits(const unsigned char* t)
{
    uint32_t value;
    memcpy(&value, t, 4);
    return value;
}

inline __m128i Load32(const unsigned char* t) { return _mm_cvtsi32_si128(static_cast<int>(Load32Bits(t))); }

inline __m128i Gather(const unsigned char* t0, const unsigned char* t1, const unsigned char* t2,
                      const unsigned char* t3)
{
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(Load32(t0), Load32(t1)), _mm_unpacklo_epi32(Load32(t2), Load32(t3)));
}

// x / 255 in each 16-bit lane, for 0 <= x <= 65152 (the most a blend or a
// tint reaches: the sums below stay within 16 bits).
inline __m128i DivideBy255(__m128i x)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels (widened to 16 bits a channel) blended over two opaque ones:
// there BlendPixel's total is 255 × 255, and its sum comes to
// (s·a + d·(255 − a) + 127) / 255 exactly.
inline __m128i OverOpaque(__m128i s, __m128i d)
{
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), a);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, rest));
    return DivideBy255(_mm_add_epi16(sum, _mm_set1_epi16(127)));
}

// Four texels tinted, as Modulate does each channel (t · tint + 127 stays
// within 16 bits).
inline __m128i Tint(__m128i s, const unsigned char* tint)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i by = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(Load32Bits(tint))), zero);
    const __m128i half = _mm_set1_epi16(127);
    __m128i low = DivideBy255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), by), half));
    __m128i high = DivideBy255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), by), half));
    return _mm_packus_epi16(low, high);
}

// Four texels over four pixels, as BlendTexel does each.
inline void BlendFour(unsigned char* dst, __m128i s)
{
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    __m128i sa = _mm_and_si128(s, alpha);
    __m128i srcOpaque = _mm_cmpeq_epi32(sa, alpha);
    int opaque = _mm_movemask_epi8(srcOpaque);
    if (opaque == 0xFFFF)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    __m128i srcClear = _mm_cmpeq_epi32(sa, zero);
    int clear = _mm_movemask_epi8(srcClear);
    if (clear == 0xFFFF)
        return;
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    __m128i da = _mm_and_si128(d, alpha);
    __m128i dstOpaque = _mm_cmpeq_epi32(da, alpha);
    __m128i dstClear = _mm_cmpeq_epi32(da, zero);
    // A translucent texel over a translucent pixel divides by a total of its
    // own: those four go one by one.
    if ((~(opaque | clear) & ~(_mm_movemask_epi8(dstOpaque) | _mm_movemask_epi8(dstClear)) & 0xFFFF) != 0)
    {
        alignas(16) unsigned char texels[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(texels), s);
        for (int i = 0; i < 16; i += 4)
            BlendTexel(dst + i, texels + i);
        return;
    }
    __m128i low = OverOpaque(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i high = OverOpaque(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i blended = _mm_or_si128(_mm_packus_epi16(low, high), alpha);
    // Over a clear pixel a texel is itself; over an opaque one, blended; a
    // clear texel keeps the pixel, an opaque one replaces it.
    __m128i over = _mm_or_si128(_mm_and_si128(dstClear, s), _mm_andnot_si128(dstClear, blended));
    __m128i keep = _mm_or_si128(_mm_and_si128(srcClear, d), _mm_andnot_si128(srcClear, over));
    __m128i out = _mm_or_si128(_mm_and_si128(srcOpaque, s), _mm_andnot_si128(srcOpaque, keep));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}
}

// Four texels in a row (16 bytes) over four pixels.
inline void BlendFourTexels(unsigned char* dst, const unsigned char* texels)
{
    blend_detail::BlendFour(dst, _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels)));
}

// Four texels in a row (16 bytes), last to first, over four pixels.
inline void BlendFourTexelsReversed(unsigned char* dst, const unsigned char* texels)
{
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
    blend_detail::BlendFour(dst, _mm_shuffle_epi32(s, _MM_SHUFFLE(0, 1, 2, 3)));
}

// Four texels from anywhere over four pixels in a row.
inline void BlendFourTexels(unsigned char* dst, const unsigned char* t0, const unsigned char* t1,
                            const unsigned char* t2, const unsigned char* t3)
{
    blend_detail::BlendFour(dst, blend_detail::Gather(t0, t1, t2, t3));
}

// The same, tinted.
inline void BlendFourTintedTexels(unsigned char* dst, const unsigned char* t0, const unsigned char* t1,
                                  const unsigned char* t2, const unsigned char* t3, const unsigned char* tint)
{
    blend_detail::BlendFour(dst, blend_detail::Tint(blend_detail::Gather(t0, t1, t2, t3), tint));
}
#else
inline void BlendFourTexels(unsigned char* dst, const unsigned char* t0, const unsigned char* t1,
                            const unsigned char* t2, const unsigned char* t3)
{
    BlendTexel(dst, t0);
    BlendTexel(dst + 4, t1);
    BlendTexel(dst + 8, t2);
    BlendTexel(dst + 12, t3);
}

inline void BlendFourTexels(unsigned char* dst, const unsigned char* texels)
{
    BlendFourTexels(dst, texels, texels + 4, texels + 8, texels + 12);
}

inline void BlendFourTintedTexels(unsigned char* dst, const unsigned char* t0, const unsigned char* t1,
                                  const unsigned char* t2, const unsigned char* t3, const unsigned char* tint)
{
    BlendTintedTexel(dst, t0, tint);
    BlendTintedTexel(dst + 4, t1, tint);
    BlendTintedTexel(dst + 8, t2, tint);
    BlendTintedTexel(dst + 12, t3, tint);
}

inline void BlendFourTexelsReversed(unsigned char* dst, const unsigned char* texels)
{
    BlendFourTexels(dst, texels + 12, texels + 8, texels + 4, texels);
}
#endif

// count texels in a row over count pixels in a row.
inline void BlendTexelRow(unsigned char* dst, const unsigned char* texels, int count)
{
    int i = 0;
    for (; i + 4 <= count; i += 4, dst += 16, texels += 16)
        BlendFourTexels(dst, texels);
    for (; i < count; ++i, dst += 4, texels += 4)
        BlendTexel(dst, texels);
}

// The same with the row's texels taken from its end (a flipped sprite):
// pixel i gets texel count - 1 - i.
inline void BlendTexelRowReversed(unsigned char* dst, const unsigned char* texels, int count)
{
    const unsigned char* end = texels + static_cast<size_t>(count) * 4;
    int i = 0;
    for (; i + 4 <= count; i += 4, dst += 16, end -= 16)
        BlendFourTexelsReversed(dst, end - 16);
    for (; i < count; ++i, dst += 4, end -= 4)
        BlendTexel(dst, end - 4);
}
}
