#include "portable_mapping.h"

template TPoint BilinearPoint<TExtended>(const TPoint*, TBytePoint);
template TPoint BarycentricPoint<TExtended>(const TPoint*, const TPoint*, TBytePoint);
