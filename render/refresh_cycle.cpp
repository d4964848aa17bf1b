#include "render/refresh_cycle.h"

#include <array>

#include "model/mapping.h"
#include "render/antialiasing.h"

namespace {

// What one tick draws with: the two bitmaps, the factor and the region of
// the oversampled bitmap that the factor uses.
struct TSurfaces {
    TBitmap& Oversampled;
    TBitmap& Display;
    int32_t Factor;
    int32_t RegionRight;
    int32_t RegionBottom;
};

// Factor * Value + Offset in 32-bit two's complement, as the drawing
// coordinates of corners that were dragged arbitrarily far: they wrap
// instead of overflowing. Coordinates beyond GDI's range draw nothing.
int32_t Scaled(int32_t Factor, int32_t Value, int32_t Offset = 0)
{
    return static_cast<int32_t>(static_cast<uint32_t>(Factor) * static_cast<uint32_t>(Value) +
                                static_cast<uint32_t>(Offset));
}

POINT ScaledPoint(int32_t Factor, TPoint P)
{
    return {Scaled(Factor, P.X), Scaled(Factor, P.Y)};
}

void PresentView(TSurfaces& Surfaces, TCanvas& View)
{
    TBitmap* Finished = &Surfaces.Oversampled;
    if (Surfaces.Factor == 2) {
        Antialiasing4x(Surfaces.Oversampled, Surfaces.Display);
        Finished = &Surfaces.Display;
    } else if (Surfaces.Factor == 4) {
        Antialiasing16x(Surfaces.Oversampled, Surfaces.Display);
        Finished = &Surfaces.Display;
    }
    BitBlt(View.Handle(), 0, 0, Finished->Width(), Finished->Height(), Finished->Canvas().Handle(), 0, 0, SRCCOPY);
}

void DrawSourceView(TSurfaces& Surfaces, const TCalibration& Calibration, TCanvas& View)
{
    TCanvas& Canvas = Surfaces.Oversampled.Canvas();
    const int32_t F = Surfaces.Factor;

    // The pen colour is the last cycle's black (or the canvas's first).
    Canvas.Brush.SetColor(clBtnFace);
    Canvas.Pen.SetStyle(psSolid);
    Canvas.Rectangle(0, 0, Surfaces.RegionRight, Surfaces.RegionBottom);

    Canvas.Pen.SetColor(clBlack);
    Canvas.Brush.SetColor(clBlack);
    const int32_t U = F * Calibration.FSourcePoint.X;
    const int32_t V = F * Calibration.FSourcePoint.Y;
    Canvas.Ellipse(U - 10 * F, V - 10 * F, U + 10 * F, V + 10 * F);

    PresentView(Surfaces, View);
}

void DrawCorrectedView(TSurfaces& Surfaces, const TCalibration& Calibration, const TMethodIndexReader& MethodIndex,
                       TCanvas& View)
{
    TCanvas& Canvas = Surfaces.Oversampled.Canvas();
    const int32_t F = Surfaces.Factor;
    const TCorners& Corners = Calibration.FTargetCorners;
    const POINT LO = ScaledPoint(F, Corners[CornerLO]);
    const POINT RO = ScaledPoint(F, Corners[CornerRO]);
    const POINT RU = ScaledPoint(F, Corners[CornerRU]);
    const POINT LU = ScaledPoint(F, Corners[CornerLU]);

    Canvas.Brush.SetColor(clInactiveCaption);
    Canvas.Pen.SetColor(clBlack);
    Canvas.Rectangle(0, 0, Surfaces.RegionRight, Surfaces.RegionBottom);

    Canvas.Brush.SetColor(clBtnFace);
    Canvas.Pen.SetColor(clBlack);
    Canvas.Brush.SetStyle(bsSolid);
    const std::array<POINT, 4> Quadrilateral{LO, RO, RU, LU};
    Canvas.Polygon(Quadrilateral);

    Canvas.MoveTo(LO.x, LO.y);
    Canvas.LineTo(RO.x, RO.y);
    Canvas.LineTo(RU.x, RU.y);
    Canvas.LineTo(LU.x, LU.y);
    Canvas.LineTo(LO.x, LO.y);

    // The diagonal that splits the quadrilateral into the barycentric
    // method's two triangles.
    if (MethodIndex() == MethodBarycentric) {
        Canvas.Pen.SetColor(clYellow);
        Canvas.MoveTo(LO.x, LO.y);
        Canvas.LineTo(RU.x, RU.y);
        Canvas.Pen.SetColor(clBlack);
    }

    Canvas.Pen.SetColor(clBlack);
    Canvas.Brush.SetStyle(bsSolid);
    Canvas.Brush.SetColor(clRed);
    for (const TPoint& Corner : Corners) {
        Canvas.Rectangle(Scaled(F, Corner.X, -5 * F), Scaled(F, Corner.Y, -5 * F), Scaled(F, Corner.X, 5 * F),
                         Scaled(F, Corner.Y, 5 * F));
    }

    const TPoint P = Calibration.FCorrectedPoint;
    Canvas.Brush.SetColor(clBlack);
    Canvas.Ellipse(Scaled(F, P.X, -5 * F), Scaled(F, P.Y, -5 * F), Scaled(F, P.X, 5 * F), Scaled(F, P.Y, 5 * F));

    // The font colour stays the canvas's default, the system's window text.
    Canvas.Brush.SetStyle(bsClear);
    Canvas.Font.SetSize(10 * F);
    Canvas.Font.SetName("Arial");
    Canvas.TextOut(Scaled(F, Corners[CornerLO].X, 5 * F), Scaled(F, Corners[CornerLO].Y, 5 * F), "LO");
    Canvas.TextOut(Scaled(F, Corners[CornerRO].X, -25 * F), Scaled(F, Corners[CornerRO].Y, 5 * F), "RO");
    Canvas.TextOut(Scaled(F, Corners[CornerRU].X, -25 * F), Scaled(F, Corners[CornerRU].Y, -18 * F), "RU");
    Canvas.TextOut(Scaled(F, Corners[CornerLU].X, 5 * F), Scaled(F, Corners[CornerLU].Y, -18 * F), "LU");

    PresentView(Surfaces, View);
}

} // namespace

void RefreshViews(TBitmap& Oversampled, TBitmap& Display, TCalibration& Calibration,
                  const TMethodIndexReader& MethodIndex, TCanvas& SourceView, TCanvas& CorrectedView)
{
    const int32_t F = Calibration.FSampleFactor;
    TSurfaces Surfaces{Oversampled, Display, F, Oversampled.Width() * F / 4, Oversampled.Height() * F / 4};

    Surfaces.Oversampled.Canvas().Pen.SetWidth(F);
    DrawSourceView(Surfaces, Calibration, SourceView);
    MapByMethodIndex(Calibration, MethodIndex());
    DrawCorrectedView(Surfaces, Calibration, MethodIndex, CorrectedView);
}
