/* The demo's calibration: what the window starts with, and what the table
 * programs and the benches take where none is given. C99 and C++. */
#ifndef ECKENRICHTER_DEMO_CALIBRATION_H
#define ECKENRICHTER_DEMO_CALIBRATION_H

#include "model/eckenrichter_c.h"

/* Readings of one byte per axis: 0..255. */
#define ECKENRICHTER_DEMO_RAW_SIZE ECKENRICHTER_BYTE_RAW_SIZE

/* The target corners LO, RO, RU, LU, as an initializer of
 * TEckenrichterPoint[4]. */
#define ECKENRICHTER_DEMO_TARGET_CORNERS {{64, 64}, {196, 64}, {196, 196}, {64, 196}}

#endif
