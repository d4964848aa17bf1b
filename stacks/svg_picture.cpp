/*
 * Draws a calibration as SVG text: the raw square's grid as the chosen method corrects it, over
 * the outline of the screen. The writer's constructor runs the method along the grid lines, finds
 * the box around all the points and derives the font size and the view from it; Text then writes
 * the layers from back to front. Coordinates are screen pixels, and strokes, margins and lettering
 * are multiples of the font size, so the picture keeps its look at any screen size. Distances may
 * be null, which leaves out the coloured cells and their scale and shortens the view.
 */
#include "stacks/svg_picture.h"

#include <algorithm>
#include <cmath>

#include "stacks/decimal_format.h"
#include "table/table_methods.h"

namespace {

constexpr int GridDivisions = 16;
// Each grid line passes through the method's results every 1/32: finer, it
// would draw the results' rounding to whole pixels as a tremor.
constexpr int LineDivisions = 32;
// Twice the grid's divisions, so from a raw size of 33 up every second cell edge falls on a grid
// line's reading.
constexpr int CellDivisions = 32;
// The longer side of the picture in its own pixels; the shorter follows in proportion.
constexpr double PictureSide = 1000;
// The legend's colours: pale yellow for no distance, orange, dark red for
// the largest.
constexpr int RampStops[3][3] = {{0xff, 0xff, 0xb2}, {0xfd, 0x8d, 0x3c}, {0xbd, 0x00, 0x26}};
// In the order of the setup's corner arrays, since both are read with the same index.
constexpr char CornerNames[4][3] = {"LO", "RO", "RU", "LU"};

// The reading at Index / Divisions of 0..RawSize-1, rounded half up.
int32_t ReadingAt(int32_t RawSize, int64_t Index, int64_t Divisions)
{
    // Index * (RawSize - 1) / Divisions + 1/2 in whole numbers, in 64 bits because Index is. With
    // RawSize 4096, 1/16 is 255.94: (2 * 4095 + 16) / 32 gives 256. Index 0 gives 0 and Index =
    // Divisions gives RawSize - 1, so the square's borders are met exactly.
    return static_cast<int32_t>((2 * Index * (RawSize - 1) + Divisions) / (2 * Divisions));
}

std::string Number(double Value)
{
    return TwoDecimals(Value);
}

std::string PointText(TScreenPosition Position)
{
    return Number(Position.FX) + ',' + Number(Position.FY);
}

std::string HexColour(const int Channels[3])
{
    static const char Digits[] = "0123456789abcdef";
    std::string Text = "#";
    // Two digits for each channel, high half first: 0x8d gives 8d. A channel has to lie in 0..255,
    // or the index would pass the end of Digits.
    for (int Channel = 0; Channel < 3; ++Channel) {
        Text += Digits[Channels[Channel] >> 4];
        Text += Digits[Channels[Channel] & 0xF];
    }
    return Text;
}

// The colour of Fraction (0..1) of the scale, between the ramp's stops.
std::string RampColour(double Fraction)
{
    // Low is the stop below Fraction and Part the way from it to the next. At 0.75, Low is 1 and
    // Part 0.5, so red lies halfway between 253 and 189, at 221. At 1, Low stays 1 and Part is 1,
    // which keeps Low + 1 inside the table.
    const int Low = Fraction < 0.5 ? 0 : 1;
    const double Part = std::clamp(Fraction * 2 - Low, 0.0, 1.0);
    int Channels[3];
    for (int Channel = 0; Channel < 3; ++Channel) {
        const double From = RampStops[Low][Channel], To = RampStops[Low + 1][Channel];
        Channels[Channel] = static_cast<int>(std::nearbyint(From + (To - From) * Part));
    }
    return HexColour(Channels);
}

// The method's result at a raw reading, at the centre of its pixel.
class TCorrectedPoints {
public:
    // Prepares the correction once, for every later At. The setup has to be one that
    // EckenrichterPrepare finds usable.
    explicit TCorrectedPoints(const TEckenrichterSetup& Setup) { EckenrichterPrepare(&Setup, &FCorrection); }

    TScreenPosition At(int32_t U, int32_t V) const
    {
        const TEckenrichterPoint Point = EckenrichterCorrect(&FCorrection, U, V);
        // Pixel 10 covers 10 to 11 in the drawing, so its result is drawn at 10.5, in line with a
        // screen outline that runs from 0 to the full width.
        return {Point.X + 0.5, Point.Y + 0.5};
    }

private:
    TEckenrichterCorrection FCorrection;
};

// A box with y growing downwards, so FTop is the smaller number. Include can only widen it, so it
// has to start from a real box; the writer starts from the screen.
struct TBounds {
    double FLeft, FTop, FRight, FBottom;

    void Include(TScreenPosition Position)
    {
        FLeft = std::min(FLeft, Position.FX);
        FTop = std::min(FTop, Position.FY);
        FRight = std::max(FRight, Position.FX);
        FBottom = std::max(FBottom, Position.FY);
    }
};

// The grid lines every 1/16 of the raw square: first those of constant u,
// then those of constant v.
std::vector<std::vector<TScreenPosition>> GridLines(const TCorrectedPoints& Corrected, int32_t RawSize)
{
    std::vector<std::vector<TScreenPosition>> Lines;
    for (int Direction = 0; Direction < 2; ++Direction) {
        // Both ends are included: 17 lines in each direction, the first and last being the raw
        // square's borders, and 33 points on each line.
        for (int Line = 0; Line <= GridDivisions; ++Line) {
            const int32_t Fixed = ReadingAt(RawSize, Line, GridDivisions);
            std::vector<TScreenPosition> Points;
            for (int Step = 0; Step <= LineDivisions; ++Step) {
                const int32_t Moving = ReadingAt(RawSize, Step, LineDivisions);
                // Direction 0 holds u and runs along v; direction 1 swaps the two.
                Points.push_back(Direction == 0 ? Corrected.At(Fixed, Moving) : Corrected.At(Moving, Fixed));
            }
            Lines.push_back(Points);
        }
    }
    return Lines;
}

// The samples of Axis within each cell between neighbouring Edges: the
// first and one past the last.
std::vector<std::pair<size_t, size_t>> CellSpans(const std::vector<int32_t>& Axis, const std::vector<int32_t>& Edges)
{
    std::vector<std::pair<size_t, size_t>> Spans;
    for (size_t Cell = 0; Cell + 1 < Edges.size(); ++Cell) {
        // Both edges belong to the cell, so a sample on an inner edge counts in the cells on both
        // sides. With samples 0, 5, 10 and edges 0, 5, 10 the spans are 0..2 and 1..3. The binary
        // searches need Axis in ascending order.
        const size_t First = std::lower_bound(Axis.begin(), Axis.end(), Edges[Cell]) - Axis.begin();
        const size_t End = std::upper_bound(Axis.begin(), Axis.end(), Edges[Cell + 1]) - Axis.begin();
        Spans.emplace_back(First, End);
    }
    return Spans;
}

// The largest squared distance among the samples within each cell of an
// even CellDivisions x CellDivisions division of the raw square (fewer for
// a small one), u in the outer loop; 0 in a cell without samples.
std::vector<int64_t> CellLargest(const TPictureDistances& Distances, const std::vector<int32_t>& Edges)
{
    const TRawSamples& Samples = Distances.FSamples;
    // FSquared holds the distances with v running fastest, so sample (U, V) is at U * VCount + V.
    const size_t VCount = Samples.VAxis().size();
    std::vector<int64_t> Largest;
    for (const auto& [UFirst, UEnd] : CellSpans(Samples.UAxis(), Edges)) {
        for (const auto& [VFirst, VEnd] : CellSpans(Samples.VAxis(), Edges)) {
            int64_t Cell = 0;
            for (size_t U = UFirst; U < UEnd; ++U)
                for (size_t V = VFirst; V < VEnd; ++V)
                    Cell = std::max(Cell, Distances.FSquared[U * VCount + V]);
            // One entry per cell in the same order, v fastest, which HeatCells relies on when it
            // reads Largest[U * Cells + V].
            Largest.push_back(Cell);
        }
    }
    return Largest;
}

// Holds the layout that all the drawing methods share. The constructor settles every field, and
// the methods after it are const and only return text, so their order in Text decides nothing but
// what is painted over what.
class TSvgWriter {
public:
    TSvgWriter(const TEckenrichterSetup& Setup, TScreenSize Screen, const TPictureDistances* Distances)
        : FSetup(Setup), FScreen(Screen), FDistances(Distances), FCorrected(Setup),
          FGrid(GridLines(FCorrected, Setup.RawSize))
    {
        for (int Corner = 0; Corner < 4; ++Corner) {
            const TEckenrichterPoint Source = Setup.SourceCorners[Corner];
            // The raw corner stretched in proportion over the screen, as if there were no
            // correction. Adding 0.5 takes the middle of the reading and also makes the arithmetic
            // double: reading 2047 of 4096 on a width of 800 lands at 399.90.
            FUncorrected[Corner] = {(Source.X + 0.5) * Screen.FWidth / Setup.RawSize,
                                    (Source.Y + 0.5) * Screen.FHeight / Setup.RawSize};
            FTargets[Corner] = {Setup.TargetCorners[Corner].X + 0.5, Setup.TargetCorners[Corner].Y + 0.5};
        }
        // Starts from the whole screen, so that its outline is in view even when every point lies
        // well inside it.
        TBounds Bounds{0, 0, static_cast<double>(Screen.FWidth), static_cast<double>(Screen.FHeight)};
        for (const auto& Line : FGrid)
            for (const TScreenPosition Point : Line)
                Bounds.Include(Point);
        for (int Corner = 0; Corner < 4; ++Corner) {
            Bounds.Include(FUncorrected[Corner]);
            Bounds.Include(FTargets[Corner]);
        }
        // Taken from the drawing before the margins are added, as the margins are themselves
        // multiples of it. A drawing 800 wide and 480 high gives 800 / 45 = 17.78.
        FFont = std::max(Bounds.FRight - Bounds.FLeft, Bounds.FBottom - Bounds.FTop) / 45;
        // The key's three rows below the drawing, and the colour scale below
        // them.
        FKeyTop = Bounds.FBottom + 3.6 * FFont;
        // The space above is for the title. Below, the last row of the key stands at 3.2 font
        // sizes under FKeyTop and the labels of the colour scale at 7.3, so 5.6 and 8.8 leave room
        // beneath each; moving a row means changing these too.
        FView = {Bounds.FLeft - 2.5 * FFont, Bounds.FTop - 3 * FFont, Bounds.FRight + 2.5 * FFont,
                 FKeyTop + (Distances ? 8.8 : 5.6) * FFont};
    }

    std::string Text() const
    {
        const double Width = FView.FRight - FView.FLeft, Height = FView.FBottom - FView.FTop;
        // Fits the longer side to PictureSide. For an 800 x 480 drawing without distances the view
        // is 888.9 x 696.9, so the picture becomes 1000 x 784.
        const double PixelsPerUnit = PictureSide / std::max(Width, Height);
        std::string Svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                          std::to_string(static_cast<int>(std::nearbyint(Width * PixelsPerUnit))) + "\" height=\"" +
                          std::to_string(static_cast<int>(std::nearbyint(Height * PixelsPerUnit))) + "\" viewBox=\"" +
                          Number(FView.FLeft) + ' ' + Number(FView.FTop) + ' ' + Number(Width) + ' ' +
                          Number(Height) + "\" font-family=\"sans-serif\" font-size=\"" + Number(FFont) + "\">\n";
        // SVG has no background of its own. The rectangle starts at the view's corner, not at 0,
        // because the margins reach into negative coordinates.
        Svg += "<rect x=\"" + Number(FView.FLeft) + "\" y=\"" + Number(FView.FTop) + "\" width=\"" + Number(Width) +
               "\" height=\"" + Number(Height) + "\" fill=\"#ffffff\"/>\n";
        Svg += Title();
        // The cells come before the outline, grid and corners, since SVG paints later elements
        // over earlier ones. HeatCells and ColourScale both read through FDistances, hence the two
        // tests.
        if (FDistances)
            Svg += HeatCells();
        Svg += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(FScreen.FWidth) + "\" height=\"" +
               std::to_string(FScreen.FHeight) + "\" fill=\"none\" stroke=\"#404040\" stroke-width=\"" +
               Number(0.15 * FFont) + "\"/>\n";
        Svg += Grid();
        Svg += Corners();
        Svg += Key();
        if (FDistances)
            Svg += ColourScale();
        return Svg + "</svg>\n";
    }

private:
    // Position is the anchor on the text's baseline. Words go into the markup as they stand, so
    // they must hold no & or <.
    std::string TextAt(TScreenPosition Position, const std::string& Words, const char* Anchor = "start") const
    {
        return "<text x=\"" + Number(Position.FX) + "\" y=\"" + Number(Position.FY) + "\" text-anchor=\"" + Anchor +
               "\">" + Words + "</text>\n";
    }

    std::string Title() const
    {
        return TextAt({FView.FLeft + FFont, FView.FTop + 1.8 * FFont},
                      std::string(TableMethodName(FSetup.Method)) + " correction of the raw square 0.." +
                          std::to_string(FSetup.RawSize - 1) + " onto the " + std::to_string(FScreen.FWidth) +
                          " x " + std::to_string(FScreen.FHeight) + " screen");
    }

    std::string HeatCells() const
    {
        // With more cells than steps between readings, some edges would coincide and leave empty
        // cells. A raw size of 17 gives 16 cells, one step each.
        const int Cells = std::min<int>(CellDivisions, FSetup.RawSize - 1);
        std::vector<int32_t> Edges;
        for (int Edge = 0; Edge <= Cells; ++Edge)
            Edges.push_back(ReadingAt(FSetup.RawSize, Edge, Cells));
        const std::vector<int64_t> Largest = CellLargest(*FDistances, Edges);
        // The same value that ColourScale prints at its right end, so that a cell's colour can be
        // read off the scale.
        const double ScaleEnd = LargestDistance();
        std::string Svg = "<g stroke-width=\"" + Number(0.05 * FFont) + "\">\n";
        for (int U = 0; U < Cells; ++U) {
            for (int V = 0; V < Cells; ++V) {
                // The largest was chosen among the squares, in whole numbers; the root keeps their
                // order and is needed just once per cell.
                const double Distance = std::sqrt(static_cast<double>(Largest[U * Cells + V]));
                // When every distance is 0 the fraction is 0 as well, which avoids 0 / 0 and
                // paints all the cells in the lowest colour.
                const std::string Colour = RampColour(ScaleEnd > 0 ? Distance / ScaleEnd : 0);
                // The corners go round the cell in turn; in another order the outline would cross
                // itself. The stroke in the fill's colour covers the thin gaps that smoothing can
                // leave between neighbours.
                Svg += "<polygon points=\"" + PointText(FCorrected.At(Edges[U], Edges[V])) + ' ' +
                       PointText(FCorrected.At(Edges[U + 1], Edges[V])) + ' ' +
                       PointText(FCorrected.At(Edges[U + 1], Edges[V + 1])) + ' ' +
                       PointText(FCorrected.At(Edges[U], Edges[V + 1])) + "\" fill=\"" + Colour + "\" stroke=\"" +
                       Colour + "\"/>\n";
            }
        }
        return Svg + "</g>\n";
    }

    std::string Grid() const
    {
        // Without fill none, SVG would fill the area that each bent line encloses.
        std::string Svg = "<g fill=\"none\" stroke=\"#2060c0\" stroke-width=\"" + Number(0.12 * FFont) + "\">\n";
        for (const auto& Line : FGrid) {
            Svg += "<polyline points=\"";
            for (size_t Point = 0; Point < Line.size(); ++Point) {
                if (Point > 0)
                    Svg += ' ';
                Svg += PointText(Line[Point]);
            }
            Svg += "\"/>\n";
        }
        return Svg + "</g>\n";
    }

    // Each target corner with its name, away from the targets' middle, and
    // where its raw reading lands uncorrected, with a dashed line between.
    std::string Corners() const
    {
        // The mean of the four targets, a quarter of each at a time.
        TScreenPosition Middle{0, 0};
        for (const TScreenPosition Target : FTargets)
            Middle = {Middle.FX + Target.FX / 4, Middle.FY + Target.FY / 4};
        std::string Svg = "<g stroke=\"#c00000\" stroke-width=\"" + Number(0.1 * FFont) + "\">\n";
        for (int Corner = 0; Corner < 4; ++Corner) {
            Svg += "<line x1=\"" + Number(FUncorrected[Corner].FX) + "\" y1=\"" + Number(FUncorrected[Corner].FY) +
                   "\" x2=\"" + Number(FTargets[Corner].FX) + "\" y2=\"" + Number(FTargets[Corner].FY) +
                   "\" stroke-dasharray=\"" + Number(0.4 * FFont) + "\"/>\n";
            // The circles follow the line so that they are painted over its ends.
            Svg += Circle(FUncorrected[Corner], "none");
            Svg += Circle(FTargets[Corner], "#c00000");
        }
        // A white halo keeps each name legible over the lines.
        Svg += "</g>\n<g fill=\"#c00000\" font-weight=\"bold\" stroke=\"#ffffff\" stroke-width=\"" +
               Number(0.25 * FFont) + "\" paint-order=\"stroke\">\n";
        for (int Corner = 0; Corner < 4; ++Corner) {
            const double DX = FTargets[Corner].FX - Middle.FX, DY = FTargets[Corner].FY - Middle.FY;
            const double Length = std::sqrt(DX * DX + DY * DY);
            // Scales the vector from the middle to a length of 1.6 font sizes: for (300, 400) and
            // a font of 20 it is 32 / 500 = 0.064, a shift of (19.2, 25.6). A target on the middle
            // itself has no direction, so its name is not shifted outwards.
            const double Away = Length > 0 ? 1.6 * FFont / Length : 0;
            // Text stands on its baseline, so 0.35 of the font size downwards roughly centres the
            // letters on the point.
            Svg += TextAt({FTargets[Corner].FX + DX * Away, FTargets[Corner].FY + DY * Away + 0.35 * FFont},
                          CornerNames[Corner], "middle");
        }
        return Svg + "</g>\n";
    }

    // Sets no stroke of its own: the colour and width come from the group around it, so each
    // caller has to open one.
    std::string Circle(TScreenPosition Centre, const char* Fill) const
    {
        return "<circle cx=\"" + Number(Centre.FX) + "\" cy=\"" + Number(Centre.FY) + "\" r=\"" +
               Number(0.35 * FFont) + "\" fill=\"" + Fill + "\"/>\n";
    }

    // What each mark means, in rows below the drawing.
    std::string Key() const
    {
        // The rows are 1.6 font sizes apart. Each mark sits 0.35 above its row's baseline, level
        // with the middle of the letters; for the third row that is 3.2 - 0.35 = 2.85.
        const double Left = FView.FLeft + 1.5 * FFont, Row = FKeyTop;
        std::string Svg = "<g stroke=\"#c00000\" stroke-width=\"" + Number(0.1 * FFont) + "\">\n" +
                          Circle({Left, Row - 0.35 * FFont}, "#c00000") +
                          Circle({Left, Row + 1.6 * FFont - 0.35 * FFont}, "none") + "</g>\n";
        Svg += "<line x1=\"" + Number(Left - 0.6 * FFont) + "\" y1=\"" + Number(Row + 2.85 * FFont) + "\" x2=\"" +
               Number(Left + 0.6 * FFont) + "\" y2=\"" + Number(Row + 2.85 * FFont) +
               "\" stroke=\"#2060c0\" stroke-width=\"" + Number(0.12 * FFont) + "\"/>\n";
        const double TextLeft = Left + 1.2 * FFont;
        Svg += TextAt({TextLeft, Row}, "target corners");
        Svg += TextAt({TextLeft, Row + 1.6 * FFont}, "the raw readings there, uncorrected (stretched over the screen)");
        Svg += TextAt({TextLeft, Row + 3.2 * FFont}, "the raw square's grid lines every 1/16, corrected");
        return Svg;
    }

    double LargestDistance() const
    {
        const std::vector<int64_t>& Squared = FDistances->FSquared;
        // Needs at least one distance, as the result of max_element is read without a test for an
        // empty list.
        return std::sqrt(static_cast<double>(*std::max_element(Squared.begin(), Squared.end())));
    }

    // The colour scale of the distances, 0 to the largest.
    std::string ColourScale() const
    {
        const double Left = FView.FLeft + 1.5 * FFont, Top = FKeyTop + 5.2 * FFont;
        const double Width = 12 * FFont;
        std::string Svg = "<defs><linearGradient id=\"distance\">";
        // Stops at 0, 0.5 and 1, the same halves that RampColour uses, so that the bar shows the
        // cells' colours.
        for (int Stop = 0; Stop < 3; ++Stop)
            Svg += "<stop offset=\"" + Number(Stop * 0.5) + "\" stop-color=\"" + HexColour(RampStops[Stop]) + "\"/>";
        Svg += "</linearGradient></defs>\n";
        Svg += "<rect x=\"" + Number(Left) + "\" y=\"" + Number(Top) + "\" width=\"" + Number(Width) + "\" height=\"" +
               Number(FFont) + "\" fill=\"url(#distance)\" stroke=\"#404040\" stroke-width=\"" +
               Number(0.05 * FFont) + "\"/>\n";
        Svg += TextAt({Left, Top + 2.1 * FFont}, "0 px", "start");
        // Anchored at its end, so that the label finishes flush with the bar however many digits
        // it has.
        Svg += TextAt({Left + Width, Top + 2.1 * FFont}, TwoDecimals(LargestDistance()) + " px", "end");
        Svg += TextAt({Left + Width + FFont, Top + 0.85 * FFont},
                      "distance left by the libinput setting (largest in each cell)");
        return Svg;
    }

    // The setup and the distances are the caller's and are not copied, so both must outlive the
    // writer.
    const TEckenrichterSetup& FSetup;
    TScreenSize FScreen;
    const TPictureDistances* FDistances;
    // Declared before FGrid, because members are initialised in the order of declaration and FGrid
    // is computed through it.
    TCorrectedPoints FCorrected;
    std::vector<std::vector<TScreenPosition>> FGrid;
    TScreenPosition FUncorrected[4];
    TScreenPosition FTargets[4];
    double FFont;
    double FKeyTop;
    TBounds FView;
};

}  // namespace

std::string SvgPicture(const TEckenrichterSetup& Setup, TScreenSize Screen, const TPictureDistances* Distances)
{
    // The writer is a temporary that ends with this statement, so the references it holds do not
    // outlast the arguments.
    return TSvgWriter(Setup, Screen, Distances).Text();
}
