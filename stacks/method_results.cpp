/*
 * Prepares the correction once for a setup, then applies it to the samples one by one.
 */
#include "stacks/method_results.h"

std::optional<std::vector<TEckenrichterPoint>> MethodResults(const TEckenrichterSetup& Setup,
                                                             const TRawSamples& Samples)
{
    TEckenrichterCorrection Correction;
    // Returning here keeps Correction from being used unless the prepare call reported the setup
    // usable.
    if (EckenrichterPrepare(&Setup, &Correction).Fault != ECKENRICHTER_USABLE)
        return std::nullopt;
    std::vector<TEckenrichterPoint> Results;
    Results.reserve(Samples.Count());
    for (size_t Index = 0; Index < Samples.Count(); ++Index) {
        const TEckenrichterPoint Raw = Samples.At(Index);
        Results.push_back(EckenrichterCorrect(&Correction, Raw.X, Raw.Y));
    }
    return Results;
}
