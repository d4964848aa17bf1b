/* prepared_size.elf: a firmware that calls the prepared correction and
 * nothing else of it, linked without what it does not call, so that its link
 * map gives the code such a firmware pays for (scripts/mcu-code-size.sh). It
 * is built, never run. */
#include "model/eckenrichter_c.h"

static TEckenrichterSetup Setup;
static TEckenrichterCorrection Correction;
static volatile TEckenrichterPoint Sink;
static volatile int32_t Raw;

int main(void)
{
    EckenrichterPrepare(&Setup, &Correction);
    Sink = EckenrichterCorrect(&Correction, Raw, Raw);
    return 0;
}
