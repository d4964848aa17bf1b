// The prepared correction beside the x87 itself: the formulas on the
// hardware's long double, under extended precision and rounding to nearest,
// give the bits the prepared correction gives, for either method and
// rounding and raw sizes from 2 to 32768. The portable reference is not
// asked: this holds the fast path to the hardware the formulas were first
// written for.
#include <gtest/gtest.h>

#include <vector>

#include "model/eckenrichter_c.h"
#include "tests/model/random_setups.h"
#include "tests/model/x87_control.h"
#include "tests/model/x87_extended.h"

namespace {

using namespace Eckenrichter;

#if defined(__SANITIZE_ADDRESS__)
constexpr int Calibrations = 4;  // the instrumented build is many times slower
constexpr int RandomPointsPerSample = 1000;
#else
constexpr int Calibrations = 24;
constexpr int RandomPointsPerSample = 5000;
#endif

// Up to this raw size every point is compared; above it, the corners, an
// edge, a row or column and random points.
constexpr int32_t FullTableLimit = 512;

std::vector<TPoint> PointsToCompare(TRandomSetups& Setups, int32_t RawSize)
{
    if (RawSize > FullTableLimit)
        return Setups.SampledPoints(RawSize, RandomPointsPerSample);
    std::vector<TPoint> Points;
    for (int32_t U = 0; U < RawSize; ++U) {
        for (int32_t V = 0; V < RawSize; ++V)
            Points.push_back({U, V});
    }
    return Points;
}

TEST(PreparedCorrectionOnX87, EqualsTheX87ForRandomCalibrations)
{
    TRandomSetups Setups(1217);
    for (int Calibration = 0; Calibration < Calibrations; ++Calibration) {
        for (const int32_t Method : {ECKENRICHTER_BILINEAR, ECKENRICHTER_BARYCENTRIC}) {
            TEckenrichterSetup Setup = Setups.Setup(Method, ECKENRICHTER_RAW_SIZE_MIN, ECKENRICHTER_RAW_SIZE_MAX);
            const std::vector<TPoint> Points = PointsToCompare(Setups, Setup.RawSize);
            for (const int32_t Rounding : {ECKENRICHTER_TRUNCATE, ECKENRICHTER_NEAREST}) {
                Setup.Rounding = Rounding;
                const TExtendedPrecisionScope Precision;
                ExpectFormulasAt<TX87Extended>(Setup, Points, "the x87");
            }
        }
    }
}

}  // namespace
