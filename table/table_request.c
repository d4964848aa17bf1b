/*
 * Runs one raw point through the request's prepared correction and, when the request carries a
 * clamp, confines X and Y separately to its bounds.
 */
#include "table/table_request.h"

/* Low is tested first, so it wins if the bounds are reversed. */
static int32_t Clamp(int32_t Value, int32_t Low, int32_t High)
{
    return Value < Low ? Low : Value > High ? High : Value;
}

TEckenrichterPoint TableCorrectPoint(const TTableRequest* Request, int32_t U, int32_t V)
{
    TEckenrichterPoint Corrected = EckenrichterCorrect(&Request->FCorrection, U, V);
    if (Request->FClamped) {
        Corrected.X = Clamp(Corrected.X, Request->FClampLow.X, Request->FClampHigh.X);
        Corrected.Y = Clamp(Corrected.Y, Request->FClampLow.Y, Request->FClampHigh.Y);
    }
    return Corrected;
}
