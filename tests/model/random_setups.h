// Random calibrations for comparing the prepared correction with the
// formulas it must reproduce: target corners of every kind a caller may pass
// (for perspective, of every kind it takes),
// usable source corners of every shape a panel may report, raw sizes from 2
// to 32768, and the raw points of each that are worth comparing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "model/eckenrichter_c.h"
#include "model/perspective.h"
#include "model/portable_mapping.h"
#include "model/source_corners.h"
#include "tests/model/setup_reference.h"

namespace Eckenrichter {

class TRandomSetups {
public:
    explicit TRandomSetups(uint32_t Seed) : FRandom(Seed) {}

    // A usable setup of the method, with truncation; the caller may change
    // the rounding. Raw sizes are spread evenly over the octaves of
    // Low..High, with the sizes at the ends of octaves more often than
    // chance.
    TEckenrichterSetup Setup(int32_t Method, int32_t LowRawSize, int32_t HighRawSize)
    {
        TEckenrichterSetup Setup{};
        Setup.Method = Method;
        Setup.Rounding = ECKENRICHTER_TRUNCATE;
        Setup.RawSize = RawSize(LowRawSize, HighRawSize);
        if (Method == ECKENRICHTER_BILINEAR)
            SetRawSquare(Setup.SourceCorners, Setup.RawSize);
        else
            SetSourceCorners(Setup.SourceCorners, Setup.RawSize);
        if (Method == ECKENRICHTER_PERSPECTIVE)
            SetPerspectiveTargets(Setup.TargetCorners, Setup.SourceCorners);
        else
            SetTargetCorners(Setup.TargetCorners, Setup.SourceCorners);
        return Setup;
    }

    // The corners of a raw square and Count points anywhere in it.
    std::vector<TPoint> RandomPoints(int32_t RawSize, int Count)
    {
        const int32_t Last = RawSize - 1;
        std::vector<TPoint> Points{{0, 0}, {Last, 0}, {Last, Last}, {0, Last}};
        for (int Drawn = 0; Drawn < Count; ++Drawn)
            Points.push_back({Pick(0, Last), Pick(0, Last)});
        return Points;
    }

    // The raw points of a large raw square worth comparing: its corners,
    // RandomCount points anywhere, one whole edge, and one whole row or
    // column inside.
    std::vector<TPoint> SampledPoints(int32_t RawSize, int RandomCount)
    {
        const int32_t Last = RawSize - 1;
        std::vector<TPoint> Points = RandomPoints(RawSize, RandomCount);
        const int Edge = Pick(0, 3);
        const bool Row = Pick(0, 1) != 0;
        const int32_t Inside = Pick(1, Last - 1);
        for (int32_t Along = 0; Along <= Last; ++Along) {
            const TPoint OnEdge[] = {{Along, 0}, {Last, Along}, {Along, Last}, {0, Along}};
            Points.push_back(OnEdge[Edge]);
            Points.push_back(Row ? TPoint{Along, Inside} : TPoint{Inside, Along});
        }
        return Points;
    }

    int32_t Pick(int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(FRandom); }

private:
    int32_t RawSize(int32_t Low, int32_t High)
    {
        constexpr int32_t Ends[] = {2, 3, 255, 256, 257, 511, 512, 513, 4095, 4096, 32767, 32768};
        if (Pick(0, 3) == 0) {
            const int32_t End = Ends[Pick(0, static_cast<int32_t>(std::size(Ends)) - 1)];
            if (End >= Low && End <= High)
                return End;
        }
        int32_t Octave = 0;
        while ((int32_t{2} << Octave) <= Low)
            ++Octave;
        int32_t Top = Octave;
        while ((int32_t{2} << Top) <= High)
            ++Top;
        const int32_t Chosen = Pick(Octave, Top);
        return Pick(std::max(Low, int32_t{1} << Chosen), std::min(High, (int32_t{2} << Chosen) - 1));
    }

    // Usable corners, found by drawing candidates until CheckSourceCorners
    // passes them; a kind that keeps failing on a small raw size gives way
    // to a turned or mirrored square, which always passes.
    void SetSourceCorners(TPoint* Corners, int32_t RawSize)
    {
        const int Kind = Pick(0, 3);
        for (int Attempt = 0;; ++Attempt) {
            DrawSourceCorners(Corners, RawSize, Attempt < 200 ? Kind : 2);
            if (CheckSourceCorners(Corners, RawSize).Fault == ECKENRICHTER_USABLE)
                return;
        }
    }

    void DrawSourceCorners(TPoint* Corners, int32_t RawSize, int Kind)
    {
        const int32_t Last = RawSize - 1;
        switch (Kind) {
        case 0:  // anywhere in the raw square
            for (int Corner = 0; Corner < CornerCount; ++Corner)
                Corners[Corner] = {Pick(0, Last), Pick(0, Last)};
            break;
        case 1: {  // thin: a long edge and a short one, as a panel read nearly edge-on
            const TPoint Start{Pick(0, Last), Pick(0, Last)};
            const TPoint Long{Pick(-Last, Last), Pick(-Last, Last)};
            const TPoint Short{Pick(-2, 2), Pick(-2, 2)};
            const TPoint Path[] = {Start, {Start.X + Long.X, Start.Y + Long.Y},
                                   {Start.X + Long.X + Short.X, Start.Y + Long.Y + Short.Y},
                                   {Start.X + Short.X, Start.Y + Short.Y}};
            PlaceTurned(Corners, Path);
            break;
        }
        case 2: {  // a square inset from the raw square's edges, turned or mirrored
            const int32_t Inset = Pick(0, Last / 4);
            const int32_t Far = Last - Pick(0, Last / 4);
            const TPoint Path[] = {{Inset, Inset}, {Far, Inset}, {Far, Far}, {Inset, Far}};
            PlaceTurned(Corners, Path);
            break;
        }
        default: {  // a few readings apart: triangles of a few units' area
            const int32_t Box = std::min(Last, Pick(1, 6));
            const TPoint Start{Pick(0, Last - Box), Pick(0, Last - Box)};
            for (int Corner = 0; Corner < CornerCount; ++Corner)
                Corners[Corner] = {Start.X + Pick(0, Box), Start.Y + Pick(0, Box)};
            break;
        }
        }
    }

    // The path's corners from a random one on, either way round.
    void PlaceTurned(TPoint* Corners, const TPoint* Path)
    {
        const int First = Pick(0, 3);
        const int Step = Pick(0, 1) ? 1 : 3;
        for (int Corner = 0; Corner < CornerCount; ++Corner)
            Corners[Corner] = Path[(First + Step * Corner) % CornerCount];
    }

    void SetTargetCorners(TPoint* Target, const TPoint* Source)
    {
        switch (Pick(0, 4)) {
        case 0:  // anywhere in the 32-bit range
            for (int Corner = 0; Corner < CornerCount; ++Corner)
                Target[Corner] = {Pick(INT32_MIN, INT32_MAX), Pick(INT32_MIN, INT32_MAX)};
            break;
        case 1:  // near a screen
            for (int Corner = 0; Corner < CornerCount; ++Corner)
                Target[Corner] = {Pick(-300, 4000), Pick(-300, 2500)};
            break;
        case 2:  // near the ends of the range, where differences wrap
            for (int Corner = 0; Corner < CornerCount; ++Corner)
                Target[Corner] = {NearAnEnd(), NearAnEnd()};
            break;
        case 3: {  // degenerate: one point, or all on one line
            const TPoint Start{Pick(INT32_MIN + 3000, INT32_MAX - 3000), Pick(-5000, 5000)};
            const int32_t Step = Pick(0, 1) ? 0 : Pick(-1000, 1000);
            for (int Corner = 0; Corner < CornerCount; ++Corner)
                Target[Corner] = {Start.X + Step * Corner, Start.Y - Step * Corner};
            break;
        }
        default: {
            // An affine image of the source corners, halved or not: the exact
            // results fall on integers or halves, the boundaries of the two
            // roundings, where only the reference's own rounding errors decide.
            const int32_t Matrix[] = {Pick(-3, 3), Pick(-3, 3), Pick(-3, 3), Pick(-3, 3)};
            const int32_t Divisor = Pick(1, 2);
            const TPoint Offset{Pick(-1000, 1000), Pick(-1000, 1000)};
            for (int Corner = 0; Corner < CornerCount; ++Corner) {
                const TPoint S = Source[Corner];
                Target[Corner] = {Offset.X + (Matrix[0] * S.X + Matrix[1] * S.Y) / Divisor,
                                  Offset.Y + (Matrix[2] * S.X + Matrix[3] * S.Y) / Divisor};
            }
            break;
        }
        }
    }

    int32_t NearAnEnd() { return Pick(0, 1) ? INT32_MIN + Pick(0, 1000) : INT32_MAX - Pick(0, 1000); }

    // Targets that the perspective method takes, found by drawing candidates
    // until CheckPerspectiveTargets passes them; a kind that keeps failing
    // gives way to targets near a screen.
    void SetPerspectiveTargets(TPoint* Target, const TPoint* Source)
    {
        const int Kind = Pick(0, 4);
        for (int Attempt = 0;; ++Attempt) {
            DrawPerspectiveTargets(Target, Source, Attempt < 200 ? Kind : 1);
            if (CheckPerspectiveTargets(Target).Fault == ECKENRICHTER_USABLE)
                return;
        }
    }

    void DrawPerspectiveTargets(TPoint* Target, const TPoint* Source, int Kind)
    {
        constexpr int32_t Limit = 1 << 24;
        switch (Kind) {
        case 0:  // anywhere the method reaches
            for (int Corner = 0; Corner < CornerCount; ++Corner)
                Target[Corner] = {Pick(-Limit, Limit), Pick(-Limit, Limit)};
            break;
        case 1:  // near a screen
            for (int Corner = 0; Corner < CornerCount; ++Corner)
                Target[Corner] = {Pick(-300, 4000), Pick(-300, 2500)};
            break;
        case 2:  // near the ends of its range
            for (int Corner = 0; Corner < CornerCount; ++Corner)
                Target[Corner] = {(Pick(0, 1) ? -1 : 1) * (Limit - Pick(0, 1000)),
                                  (Pick(0, 1) ? -1 : 1) * (Limit - Pick(0, 1000))};
            break;
        default: {
            // An affine image of the source corners, halved or not: the
            // exact results fall on integers or halves, the boundaries of the
            // two roundings; or nudged a unit or two at each corner, so that
            // they fall just beside them.
            const int32_t Matrix[] = {Pick(-3, 3), Pick(-3, 3), Pick(-3, 3), Pick(-3, 3)};
            const int32_t Divisor = Pick(1, 2);
            const int32_t Nudge = Kind == 3 ? 0 : 2;
            const TPoint Offset{Pick(-1000, 1000), Pick(-1000, 1000)};
            for (int Corner = 0; Corner < CornerCount; ++Corner) {
                const TPoint S = Source[Corner];
                Target[Corner] = {Offset.X + (Matrix[0] * S.X + Matrix[1] * S.Y) / Divisor + Pick(-Nudge, Nudge),
                                  Offset.Y + (Matrix[2] * S.X + Matrix[3] * S.Y) / Divisor + Pick(-Nudge, Nudge)};
            }
            break;
        }
        }
    }

    std::mt19937 FRandom;
};

}  // namespace Eckenrichter
