/*
 * Forwards each filter to the block mean that matches its sample count: 4x averages 2 x 2 source
 * pixels per display pixel, 16x averages 4 x 4.
 */
#include "render/antialiasing.h"

#include "render/block_mean.h"

void Antialiasing4x(TBitmap& Oversampled, TBitmap& Display)
{
    BlockMean2x2(Oversampled, Display);
}

void Antialiasing16x(TBitmap& Oversampled, TBitmap& Display)
{
    BlockMean4x4(Oversampled, Display);
}

void Antialiasing4x(TBitmap& Oversampled, TBitmap& Display, const TPixelBox& Box)
{
    BlockMean2x2(Oversampled, Display, Box);
}

void Antialiasing16x(TBitmap& Oversampled, TBitmap& Display, const TPixelBox& Box)
{
    BlockMean4x4(Oversampled, Display, Box);
}
