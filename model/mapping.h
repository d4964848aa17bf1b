// Where the probe point lands in the target quadrilateral. Both methods write
// FCorrectedPoint; their results are exact to the bit on every target:
// extended precision for every operation, every named intermediate stored as a
// 32-bit float, truncation toward zero.
#pragma once

#include "model/calibration.h"

// The method list's entries, in list order.
enum TMappingMethod : int32_t { MethodBilinear = 0, MethodBarycentric = 1 };

void MapBilinear(TCalibration& State);
void MapBarycentric(TCalibration& State);

// The method chosen by its list index; any other index (-1: nothing selected)
// leaves FCorrectedPoint as it is.
void MapByMethodIndex(TCalibration& State, int32_t Index);
