/* A program of the library's users, in C99: the 12-bit calibration of
 * eckenrichter(3)'s example, corrected by METHOD and ROUNDING at every 65th
 * reading of each axis (0, 65, ..., 4095), printed as eckenrichter-table
 * prints its lines u,v,x,y. Bilinear maps from the raw square. Exit status 2
 * for bad arguments or a setup that EckenrichterPrepare refuses. */
#include <eckenrichter/eckenrichter_c.h>
#include <stdio.h>
#include <string.h>

#if !defined(ECKENRICHTER_C_VERSION) || ECKENRICHTER_C_VERSION < 3
#error "the prepared correction with perspective needs version 3 of the C interface"
#endif

enum { RawSize = 4096, Stride = 65 };

static const TEckenrichterPoint RawSquare[4] = {{0, 0}, {RawSize - 1, 0}, {RawSize - 1, RawSize - 1}, {0, RawSize - 1}};
static const TEckenrichterPoint Measured[4] = {{371, 290}, {3712, 341}, {3779, 3811}, {305, 3731}};
static const TEckenrichterPoint Targets[4] = {{40, 24}, {759, 24}, {759, 455}, {40, 455}};

/* Index of Name in Names, or -1. */
static int IndexOf(const char* Name, const char* const Names[], int Count)
{
    int Index = 0;
    for (; Index < Count; ++Index)
        if (strcmp(Name, Names[Index]) == 0)
            return Index;
    return -1;
}

int main(int argc, char** argv)
{
    static const char* const Methods[] = {"bilinear", "barycentric", "perspective"};
    static const int32_t MethodValues[] = {ECKENRICHTER_BILINEAR, ECKENRICHTER_BARYCENTRIC, ECKENRICHTER_PERSPECTIVE};
    static const char* const Roundings[] = {"truncate", "nearest"};
    static const int32_t RoundingValues[] = {ECKENRICHTER_TRUNCATE, ECKENRICHTER_NEAREST};
    TEckenrichterSetup Setup;
    TEckenrichterCorrection Correction;
    int Method, Rounding, Corner;
    int32_t U, V;

    if (argc != 3 || (Method = IndexOf(argv[1], Methods, 3)) < 0 || (Rounding = IndexOf(argv[2], Roundings, 2)) < 0) {
        fprintf(stderr, "usage: sampled_table bilinear|barycentric|perspective truncate|nearest\n");
        return 2;
    }
    Setup.Method = MethodValues[Method];
    Setup.Rounding = RoundingValues[Rounding];
    Setup.RawSize = RawSize;
    for (Corner = 0; Corner < 4; ++Corner) {
        Setup.SourceCorners[Corner] = Setup.Method == ECKENRICHTER_BILINEAR ? RawSquare[Corner] : Measured[Corner];
        Setup.TargetCorners[Corner] = Targets[Corner];
    }
    if (EckenrichterPrepare(&Setup, &Correction).Fault != ECKENRICHTER_USABLE) {
        fprintf(stderr, "sampled_table: EckenrichterPrepare refuses the calibration\n");
        return 2;
    }
    for (U = 0; U < RawSize; U += Stride)
        for (V = 0; V < RawSize; V += Stride) {
            const TEckenrichterPoint Point = EckenrichterCorrect(&Correction, U, V);
            printf("%ld,%ld,%ld,%ld\n", (long)U, (long)V, (long)Point.X, (long)Point.Y);
        }
    return ferror(stdout) || fflush(stdout) != 0 ? 1 : 0;
}
