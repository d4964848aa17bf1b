#include "render/block_mean.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The definition, pixel by pixel: the remainder of a row after the vector
// steps, and the whole row where SSE2 is missing.
void BlockMean2x2Pixels(const uint8_t* Row0, const uint8_t* Row1, uint8_t* Out, int32_t X, int32_t Width)
{
    for (; X < Width; ++X) {
        for (int C = 0; C < 3; ++C) {
            const int32_t K = 6 * X + C;
            Out[3 * X + C] = static_cast<uint8_t>((Row0[K] + Row0[K + 3] + Row1[K] + Row1[K + 3]) >> 2);
        }
    }
}

void BlockMean4x4Pixels(const uint8_t* const Rows[4], uint8_t* Out, int32_t X, int32_t Width)
{
    for (; X < Width; ++X) {
        for (int C = 0; C < 3; ++C) {
            unsigned Sum = 0;
            for (int I = 0; I < 4; ++I) {
                for (int J = 0; J < 4; ++J)
                    Sum += Rows[I][12 * X + 3 * J + C];
            }
            Out[3 * X + C] = static_cast<uint8_t>(Sum >> 4);
        }
    }
}

#if defined(__SSE2__)

// The vector steps work on 16-bit lanes, each holding one source byte's
// column sum. Lane shifts move whole lanes; a byte at offset k of a run of
// bytes sits in lane k mod 8 of vector k div 8. Sums stay below 2^15, so
// every lane operation is exact, and packing back to bytes never saturates.
template <int Lanes>
__m128i LanesDown(__m128i V)
{
    return _mm_srli_si128(V, 2 * Lanes);
}

template <int Lanes>
__m128i LanesUp(__m128i V)
{
    return _mm_slli_si128(V, 2 * Lanes);
}

__m128i Load16(const uint8_t* P)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
}

__m128i Load8(const uint8_t* P)
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(P));
}

// All ones in lanes First .. First + Count - 1, zero elsewhere.
template <int First, int Count>
__m128i LaneMask()
{
    constexpr auto Lane = [](int I) -> short { return I >= First && I < First + Count ? -1 : 0; };
    return _mm_setr_epi16(Lane(0), Lane(1), Lane(2), Lane(3), Lane(4), Lane(5), Lane(6), Lane(7));
}

// Column sums of 16 bytes at Offset over four rows, as two vectors of byte
// order (bytes 0..7 and 8..15). Even and odd bytes are widened by a mask and
// a shift and summed apart; only the four-row sums are interleaved again,
// which keeps the widening off the shuffle unit.
void ColumnSums4(const uint8_t* const Rows[4], int32_t Offset, __m128i& Low, __m128i& High)
{
    const __m128i LowBytes = _mm_set1_epi16(0x00FF);
    const __m128i A = Load16(Rows[0] + Offset);
    const __m128i B = Load16(Rows[1] + Offset);
    const __m128i C = Load16(Rows[2] + Offset);
    const __m128i D = Load16(Rows[3] + Offset);
    const __m128i Even = _mm_add_epi16(_mm_add_epi16(_mm_and_si128(A, LowBytes), _mm_and_si128(B, LowBytes)),
                                       _mm_add_epi16(_mm_and_si128(C, LowBytes), _mm_and_si128(D, LowBytes)));
    const __m128i Odd = _mm_add_epi16(_mm_add_epi16(_mm_srli_epi16(A, 8), _mm_srli_epi16(B, 8)),
                                      _mm_add_epi16(_mm_srli_epi16(C, 8), _mm_srli_epi16(D, 8)));
    Low = _mm_unpacklo_epi16(Even, Odd);
    High = _mm_unpackhi_epi16(Even, Odd);
}

// A 4 x 4 block's 12 column sums T0..T11 give its three channel sums
// T[c] + T[c + 3] + T[c + 6] + T[c + 9] in lanes 0..2: first T[i] + T[i + 6]
// for i < 6, then those pairs three lanes apart. The block either starts a
// vector (lanes 0..7 of First, 0..3 of Second) ...
__m128i BlockSumsAtStart(__m128i First, __m128i Second)
{
    const __m128i Pairs = _mm_add_epi16(_mm_add_epi16(First, LanesDown<6>(First)), LanesUp<2>(Second));
    return _mm_add_epi16(Pairs, LanesDown<3>(Pairs));
}

// ... or starts in its middle (lanes 4..7 of First, 0..7 of Second).
__m128i BlockSumsAtMiddle(__m128i First, __m128i Second)
{
    const __m128i Pairs =
        _mm_add_epi16(_mm_add_epi16(LanesDown<4>(First), LanesUp<4>(Second)), LanesDown<2>(Second));
    return _mm_add_epi16(Pairs, LanesDown<3>(Pairs));
}

// Four output pixels (12 bytes) from 48 bytes of each source row. Returns
// the 12 result bytes in bytes 0..11; bytes 12..15 are not results.
__m128i BlockMean4x4Step(const uint8_t* const Rows[4], int32_t Offset)
{
    __m128i S0, S1, S2, S3, S4, S5;
    ColumnSums4(Rows, Offset, S0, S1);
    ColumnSums4(Rows, Offset + 16, S2, S3);
    ColumnSums4(Rows, Offset + 32, S4, S5);
    const __m128i A = BlockSumsAtStart(S0, S1);
    const __m128i B = BlockSumsAtMiddle(S1, S2);
    const __m128i C = BlockSumsAtStart(S3, S4);
    const __m128i D = BlockSumsAtMiddle(S4, S5);
    // Lanes A0 A1 A2 B0 B1 B2 C0 C1 and C2 D0 D1 D2.
    const __m128i First = _mm_or_si128(_mm_or_si128(_mm_and_si128(A, LaneMask<0, 3>()),
                                                    _mm_and_si128(LanesUp<3>(B), LaneMask<3, 3>())),
                                       LanesUp<6>(C));
    const __m128i Second = _mm_or_si128(_mm_and_si128(LanesDown<2>(C), LaneMask<0, 1>()), LanesUp<1>(D));
    return _mm_packus_epi16(_mm_srli_epi16(First, 4), _mm_srli_epi16(Second, 4));
}

// Four output pixels (12 bytes) from 24 bytes of each of two source rows.
// With U[k] = T[k] + T[k + 3] over the 24 column sums T, the results are
// U at lanes 0..2, 6..8, 12..14 and 18..20, gathered into 12 lanes.
__m128i BlockMean2x2Step(const uint8_t* Row0, const uint8_t* Row1, int32_t Offset)
{
    const __m128i Zero = _mm_setzero_si128();
    const __m128i A = Load16(Row0 + Offset);
    const __m128i B = Load16(Row1 + Offset);
    const __m128i C = Load8(Row0 + Offset + 16);
    const __m128i D = Load8(Row1 + Offset + 16);
    const __m128i S0 = _mm_add_epi16(_mm_unpacklo_epi8(A, Zero), _mm_unpacklo_epi8(B, Zero));
    const __m128i S1 = _mm_add_epi16(_mm_unpackhi_epi8(A, Zero), _mm_unpackhi_epi8(B, Zero));
    const __m128i S2 = _mm_add_epi16(_mm_unpacklo_epi8(C, Zero), _mm_unpacklo_epi8(D, Zero));
    const __m128i U0 = _mm_add_epi16(_mm_add_epi16(S0, LanesDown<3>(S0)), LanesUp<5>(S1));
    const __m128i U1 = _mm_add_epi16(_mm_add_epi16(S1, LanesDown<3>(S1)), LanesUp<5>(S2));
    const __m128i U2 = _mm_add_epi16(S2, LanesDown<3>(S2));
    // Lanes U0 U1 U2 U6 U7 U8 U12 U13 and U14 U18 U19 U20.
    const __m128i First =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(U0, LaneMask<0, 3>()),
                                  _mm_and_si128(_mm_or_si128(LanesDown<3>(U0), LanesUp<5>(U1)), LaneMask<3, 3>())),
                     _mm_and_si128(LanesUp<2>(U1), LaneMask<6, 2>()));
    const __m128i Second =
        _mm_or_si128(_mm_and_si128(LanesDown<6>(U1), LaneMask<0, 1>()), _mm_andnot_si128(LaneMask<0, 1>(), LanesDown<1>(U2)));
    return _mm_packus_epi16(_mm_srli_epi16(First, 2), _mm_srli_epi16(Second, 2));
}

// Stores the 12 result bytes of a step. While at least two more output
// pixels follow, all 16 bytes go out in one store and the next step
// overwrites the 4 that are not results; the last step stores exactly 12.
void StoreStep(uint8_t* Out, __m128i Result, bool RoomForSixteen)
{
    if (RoomForSixteen) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), Result);
    } else {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), Result);
        const int32_t Last = _mm_cvtsi128_si32(_mm_srli_si128(Result, 8));
        std::memcpy(Out + 8, &Last, 4);
    }
}

#endif

} // namespace

void BlockMean2x2Row(const uint8_t* Row0, const uint8_t* Row1, uint8_t* Out, int32_t Width)
{
    int32_t X = 0;
#if defined(__SSE2__)
    for (; X + 4 <= Width; X += 4)
        StoreStep(Out + 3 * X, BlockMean2x2Step(Row0, Row1, 6 * X), X + 6 <= Width);
#endif
    BlockMean2x2Pixels(Row0, Row1, Out, X, Width);
}

void BlockMean4x4Row(const uint8_t* const Rows[4], uint8_t* Out, int32_t Width)
{
    int32_t X = 0;
#if defined(__SSE2__)
    for (; X + 4 <= Width; X += 4)
        StoreStep(Out + 3 * X, BlockMean4x4Step(Rows, 12 * X), X + 6 <= Width);
#endif
    BlockMean4x4Pixels(Rows, Out, X, Width);
}
