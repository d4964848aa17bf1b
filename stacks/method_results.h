// A method's results at the raw samples, through the correction firmware
// takes (EckenrichterPrepare, EckenrichterCorrect) and nothing else.
#pragma once

#include <optional>
#include <vector>

#include "model/eckenrichter_c.h"
#include "stacks/raw_samples.h"

// The results of Setup at each sample, in the samples' order, unclamped;
// none when the correction refuses Setup.
std::optional<std::vector<TEckenrichterPoint>> MethodResults(const TEckenrichterSetup& Setup,
                                                             const TRawSamples& Samples);
