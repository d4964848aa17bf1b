/*
 * Instantiates both point mappings for TExtended, the definitions that the header's extern
 * templates need at link time.
 */
#include "portable_mapping.h"

namespace Eckenrichter {

template TPoint BilinearPoint<TExtended>(const TPoint*, int32_t, int32_t, int32_t, TRounding);
template TPoint BarycentricPoint<TExtended>(const TPoint*, const TPoint*, int32_t, int32_t, TRounding);

}  // namespace Eckenrichter
