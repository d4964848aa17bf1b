#include "render/refresh_cycle.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "model/mapping.h"
#include "platform/win32/graphics/clip_scope.h"
#include "render/antialiasing.h"
#include "render/damage_tiles.h"

namespace {

// What one tick draws with: the two bitmaps, the factor and the region of
// the oversampled bitmap that the factor uses.
struct TSurfaces {
    TBitmap& Oversampled;
    TBitmap& Display;
    int32_t Factor;
    int32_t RegionRight;
    int32_t RegionBottom;
    TViewRedraw Redraw;
};

// Factor * Value + Offset in 32-bit two's complement, as the drawing
// coordinates of corners that were dragged arbitrarily far: they wrap
// instead of overflowing. What GDI makes of coordinates beyond its 27-bit
// space is its own; the damage tiles allow for it.
int32_t Scaled(int32_t Factor, int32_t Value, int32_t Offset = 0)
{
    return static_cast<int32_t>(static_cast<uint32_t>(Factor) * static_cast<uint32_t>(Value) +
                                static_cast<uint32_t>(Offset));
}

POINT ScaledPoint(int32_t Factor, TPoint P)
{
    return {Scaled(Factor, P.X), Scaled(Factor, P.Y)};
}

// A view's tiles, over the display bitmap, before its shapes are marked. At
// factor 1 the drawing is presented as it stands, so all of it is drawn.
TDamageTiles NewTiles(const TSurfaces& Surfaces)
{
    const int32_t F = Surfaces.Factor;
    TDamageTiles Tiles(Surfaces.Display.Width(), Surfaces.Display.Height(), F);
    if (F == 1 || Surfaces.Redraw == TViewRedraw::WholeView)
        Tiles.MarkAll();
    return Tiles;
}

// The quadrilateral with its outline and diagonal.
void MarkPolygon(TDamageTiles& Tiles, std::initializer_list<POINT> Points, int32_t PenWidth)
{
    const auto [Left, Right] = std::minmax(Points, [](POINT A, POINT B) { return A.x < B.x; });
    const auto [Top, Bottom] = std::minmax(Points, [](POINT A, POINT B) { return A.y < B.y; });
    Tiles.MarkShape(Left.x, Top.y, Right.x, Bottom.y, PenWidth);
}

// The outline of the background rectangle along the region's edges; its
// inside is the background itself.
void MarkFrame(TDamageTiles& Tiles, const TSurfaces& Surfaces, int32_t PenWidth)
{
    const int32_t Right = Surfaces.RegionRight - 1;
    const int32_t Bottom = Surfaces.RegionBottom - 1;
    Tiles.MarkShape(0, 0, Right, 0, PenWidth);
    Tiles.MarkShape(0, Bottom, Right, Bottom, PenWidth);
    Tiles.MarkShape(0, 0, 0, Bottom, PenWidth);
    Tiles.MarkShape(Right, 0, Right, Bottom, PenWidth);
}

// A label drawn at (X, Y) in a font of EmHeight pixels. Two capital letters
// of a sans-serif font lie well within three ems across and two down, and
// an em before, whatever font stands in for the one asked for.
void MarkLabel(TDamageTiles& Tiles, int32_t X, int32_t Y, int32_t EmHeight)
{
    Tiles.MarkShape(int64_t{X} - EmHeight, int64_t{Y} - EmHeight, int64_t{X} + 3 * EmHeight,
                    int64_t{Y} + 2 * EmHeight, 0);
}

// The marked tiles in drawing coordinates: where the view's drawing goes.
std::vector<RECT> DrawingBoxes(const TDamageTiles& Tiles, int32_t Factor)
{
    std::vector<RECT> Boxes;
    for (const TDamageTiles::TRun& Run : Tiles.Runs()) {
        if (Run.Marked) {
            Boxes.push_back({Factor * Run.Box.Left, Factor * Run.Box.Top, Factor * Run.Box.Right,
                             Factor * Run.Box.Bottom});
        }
    }
    return Boxes;
}

TBgr ToBgr(COLORREF Color)
{
    return {GetBValue(Color), GetGValue(Color), GetRValue(Color)};
}

// Reduces the marked tiles and gives the others the background colour, which
// is what reducing their plain background would give.
void PresentView(TSurfaces& Surfaces, const TDamageTiles& Tiles, TColor Background, TCanvas& View)
{
    TBitmap* Finished = &Surfaces.Oversampled;
    if (Surfaces.Factor == 2 || Surfaces.Factor == 4) {
        const TBgr Fill = ToBgr(ColorToRGB(Background));
        for (const TDamageTiles::TRun& Run : Tiles.Runs()) {
            if (!Run.Marked)
                FillBox(Surfaces.Display, Run.Box, Fill);
            else if (Surfaces.Factor == 2)
                Antialiasing4x(Surfaces.Oversampled, Surfaces.Display, Run.Box);
            else
                Antialiasing16x(Surfaces.Oversampled, Surfaces.Display, Run.Box);
        }
        Finished = &Surfaces.Display;
    }
    BitBlt(View.Handle(), 0, 0, Finished->Width(), Finished->Height(), Finished->Canvas().Handle(), 0, 0, SRCCOPY);
}

void DrawSourceView(TSurfaces& Surfaces, const TCalibration& Calibration, TCanvas& View)
{
    TCanvas& Canvas = Surfaces.Oversampled.Canvas();
    const int32_t F = Surfaces.Factor;
    const int32_t U = F * Calibration.FSourcePoint.X;
    const int32_t V = F * Calibration.FSourcePoint.Y;
    const RECT Disc{U - 10 * F, V - 10 * F, U + 10 * F, V + 10 * F};

    TDamageTiles Tiles = NewTiles(Surfaces);
    MarkFrame(Tiles, Surfaces, F);
    Tiles.MarkShape(Disc.left, Disc.top, Disc.right, Disc.bottom, F);
    {
        const TClipScope Clip(Canvas.Handle(), DrawingBoxes(Tiles, F));

        // The pen colour is the last cycle's black (or the canvas's first).
        Canvas.Brush.SetColor(clBtnFace);
        Canvas.Pen.SetStyle(psSolid);
        Canvas.Rectangle(0, 0, Surfaces.RegionRight, Surfaces.RegionBottom);

        Canvas.Pen.SetColor(clBlack);
        Canvas.Brush.SetColor(clBlack);
        Canvas.Ellipse(Disc.left, Disc.top, Disc.right, Disc.bottom);
    }
    PresentView(Surfaces, Tiles, clBtnFace, View);
}

// Each target corner's label, in corner order, and where it stands from the
// corner in view pixels: inside the square's corner it starts as.
struct TCornerLabel {
    const char* Text;
    POINT Offset;
};
constexpr TCornerLabel CornerLabels[CornerCount] = {
    {"LO", {5, 5}}, {"RO", {-25, 5}}, {"RU", {-25, -18}}, {"LU", {5, -18}}};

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
    std::array<RECT, 4> Handles;
    for (size_t I = 0; I < Corners.size(); ++I) {
        Handles[I] = {Scaled(F, Corners[I].X, -5 * F), Scaled(F, Corners[I].Y, -5 * F), Scaled(F, Corners[I].X, 5 * F),
                      Scaled(F, Corners[I].Y, 5 * F)};
    }
    const TPoint P = Calibration.FCorrectedPoint;
    const RECT Dot{Scaled(F, P.X, -5 * F), Scaled(F, P.Y, -5 * F), Scaled(F, P.X, 5 * F), Scaled(F, P.Y, 5 * F)};
    std::array<POINT, CornerCount> Labels;
    for (size_t I = 0; I < Corners.size(); ++I)
        Labels[I] = {Scaled(F, Corners[I].X, CornerLabels[I].Offset.x * F),
                     Scaled(F, Corners[I].Y, CornerLabels[I].Offset.y * F)};

    TDamageTiles Tiles = NewTiles(Surfaces);
    MarkFrame(Tiles, Surfaces, F);
    MarkPolygon(Tiles, {LO, RO, RU, LU}, F);
    for (const RECT& Handle : Handles)
        Tiles.MarkShape(Handle.left, Handle.top, Handle.right, Handle.bottom, F);
    Tiles.MarkShape(Dot.left, Dot.top, Dot.right, Dot.bottom, F);
    const int32_t EmHeight = FontPixelHeight(10 * F);
    for (const POINT& Label : Labels)
        MarkLabel(Tiles, Label.x, Label.y, EmHeight);
    {
        const TClipScope Clip(Canvas.Handle(), DrawingBoxes(Tiles, F));

        Canvas.Brush.SetColor(clInactiveCaption);
        Canvas.Pen.SetColor(clBlack);
        Canvas.Rectangle(0, 0, Surfaces.RegionRight, Surfaces.RegionBottom);

        Canvas.Brush.SetColor(clBtnFace);
        Canvas.Pen.SetColor(clBlack);
        Canvas.Brush.SetStyle(bsSolid);
        // The lines below trace the same outline with the same pen, so the
        // polygon gives only its fill: under Wine a wide outline costs about
        // as much again as the lines.
        const std::array<POINT, 4> Quadrilateral{LO, RO, RU, LU};
        Canvas.Pen.SetStyle(psClear);
        Canvas.Polygon(Quadrilateral);
        Canvas.Pen.SetStyle(psSolid);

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
        for (const RECT& Handle : Handles)
            Canvas.Rectangle(Handle.left, Handle.top, Handle.right, Handle.bottom);

        Canvas.Brush.SetColor(clBlack);
        Canvas.Ellipse(Dot.left, Dot.top, Dot.right, Dot.bottom);

        // The font colour stays the canvas's default, the system's window text.
        Canvas.Brush.SetStyle(bsClear);
        Canvas.Font.SetSize(10 * F);
        Canvas.Font.SetName("Arial");
        for (size_t I = 0; I < Labels.size(); ++I)
            Canvas.TextOut(Labels[I].x, Labels[I].y, CornerLabels[I].Text);
    }
    PresentView(Surfaces, Tiles, clInactiveCaption, View);
}

} // namespace

void RefreshViews(TBitmap& Oversampled, TBitmap& Display, TCalibration& Calibration,
                  const TMethodIndexReader& MethodIndex, TCanvas& SourceView, TCanvas& CorrectedView,
                  TViewRedraw Redraw)
{
    const int32_t F = Calibration.FSampleFactor;
    TSurfaces Surfaces{Oversampled, Display, F, Oversampled.Width() * F / 4, Oversampled.Height() * F / 4, Redraw};

    Surfaces.Oversampled.Canvas().Pen.SetWidth(F);
    DrawSourceView(Surfaces, Calibration, SourceView);
    MapByMethodIndex(Calibration, MethodIndex());
    DrawCorrectedView(Surfaces, Calibration, MethodIndex, CorrectedView);
}
