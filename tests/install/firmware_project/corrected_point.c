/* The correction in a firmware without a C library: the 12-bit calibration
 * of eckenrichter(3)'s example, prepared, and a reading corrected. The
 * program is linked, to show that it needs nothing else, and never run. */
#include <eckenrichter/eckenrichter_c.h>

int32_t CorrectedPoint(void);

int32_t CorrectedPoint(void)
{
    static TEckenrichterCorrection Correction;
    static const TEckenrichterSetup Setup = {
        ECKENRICHTER_PERSPECTIVE, ECKENRICHTER_NEAREST, 4096,
        {{371, 290}, {3712, 341}, {3779, 3811}, {305, 3731}},
        {{40, 24}, {759, 24}, {759, 455}, {40, 455}},
    };
    EckenrichterPrepare(&Setup, &Correction);
    return EckenrichterCorrect(&Correction, 2048, 2048).X;
}
