/* prepared_size_METHOD.elf: a firmware that prepares a correction and
 * corrects points with it and calls nothing else of it, linked without what
 * it does not call, so that its link map gives the code such a firmware pays
 * for (scripts/mcu-code-size.sh). PREPARE and CORRECT name the calls: one
 * method's own, or EckenrichterPrepare and EckenrichterCorrect for all
 * three. It is built, never run. */
#include "model/eckenrichter_c.h"

static TEckenrichterSetup Setup;
static TEckenrichterCorrection Correction;
static volatile TEckenrichterPoint Sink;
static volatile int32_t Raw;

int main(void)
{
    PREPARE(&Setup, &Correction);
    Sink = CORRECT(&Correction, Raw, Raw);
    return 0;
}
