// What cross_window_screens.sh asks of one screenshot, read from the X
// server in a single request: ImageMagick and awk took ten times the CPU
// time the window itself took, a look at a time.
//
// cross_look X Y REACH [OTHER_X,OTHER_Y...] [--mark MODEL,X,Y...]
//            [--result CROSS_X,CROSS_Y...] [--legend TOP,BOTTOM] [--save FILE]
// Looks at the square of side 2 REACH + 1 around pixel (X, Y) of the
// screen of $DISPLAY, and at squares of that size around the other
// positions; prints shell assignments:
//   orange=N     pixels anywhere on the screen in a refusal's orange
//   centre=N     whether (X, Y) itself is cross white (1) or not (0)
//   across=N     cross white pixels of the square's middle row
//   down=N       cross white pixels of the square's middle column
//   stray=N      pixels of the square neither cross white nor background
//   at_edge=N    cross white pixels on the square's border
//   symmetric=   "yes" when the square's cross white pixels are symmetric
//                left to right and top to bottom about (X, Y), else "no"
//   busy="..."   " (x, y)" for each other position with a pixel other than
//                background in its square
// and of the marks, each MODEL's ring (libinput, xserver, barycentric,
// perspective, tslib, stack) around pixel (X, Y):
//   missing="..."  " MODEL (x, y)" for each mark of which less than 90 % of
//                  its ring's pixels show its colour, a smaller ring's drawn
//                  over it or a label's grey
//   misplaced=N    pixels anywhere in a mark's colour on no ring of that
//                  model's marks, those between the rows TOP and BOTTOM of
//                  --legend aside
//   unlisted="..." " MODEL" for each model of the marks whose colour the
//                  legend's rows do not show
//   foreign=N      pixels in the squares around the marks and the result's
//                  crosses that are none of background, a label's grey, a
//                  cross white on a result's cross and a mark's colour on
//                  its ring
//   uncrossed="..." " (x, y)" for each cross of --result whose two lines,
//                  out to 20 pixels from its centre, are not cross white or
//                  a mark's colour all along, or go on beyond
// (X, Y) with --result is one of its crosses: its own checks above do not
// hold there. Parts of a square beyond the screen count as background.
// --save FILE writes the screenshot as a binary PPM. Exit status 2 when the
// display cannot be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TColour {
    int R, G, B;
};

// Colours as the calibrator's window draws them: the cross white on black,
// a refusal in orange (calibrate/window/text_block.h). Anti-aliased edges
// of the cross lie between the two.
bool IsCrossWhite(TColour C) { return C.R > 200 && C.G > 200 && C.B > 200; }
bool IsBackground(TColour C) { return C.R < 40 && C.G < 40 && C.B < 40; }
bool IsRefusalOrange(TColour C) { return C.R == 255 && C.G == 128 && C.B == 0; }
// A mark's distance, grey and darker than the cross, anti-aliased on black.
bool IsLabelGrey(TColour C) { return C.R == C.G && C.G == C.B && C.R >= 40 && C.R <= 176; }

// The marks' rings as calibrate/window/mark_look.cpp draws them: the pixels
// at a distance d from the mark with Radius <= d < Radius + 2.
struct TMarkLook {
    const char* Name;
    TColour Colour;
    int Radius;
};
const TMarkLook MarkLooks[] = {
    {"libinput", {0, 176, 255}, 3},   {"xserver", {255, 64, 192}, 6}, {"barycentric", {255, 224, 0}, 9},
    {"perspective", {64, 224, 64}, 12}, {"tslib", {176, 112, 255}, 15}, {"stack", {0, 255, 160}, 6},
};
constexpr int RingWidth = 2;

bool operator==(TColour A, TColour B) { return A.R == B.R && A.G == B.G && A.B == B.B; }

const TMarkLook* LookOfColour(TColour C)
{
    for (const TMarkLook& Look : MarkLooks)
        if (Look.Colour == C)
            return &Look;
    return nullptr;
}

bool OnRing(int X, int Y, int MarkX, int MarkY, int Radius)
{
    const int Squared = (X - MarkX) * (X - MarkX) + (Y - MarkY) * (Y - MarkY);
    return Squared >= Radius * Radius && Squared < (Radius + RingWidth) * (Radius + RingWidth);
}

struct TDisplayCloser {
    void operator()(Display* D) const { XCloseDisplay(D); }
};
struct TImageDestroyer {
    void operator()(XImage* I) const { XDestroyImage(I); }
};

// The screen's pixels as the server gave them, read a pixel at a time in
// 8 bits per channel.
class TScreenshot {
public:
    explicit TScreenshot(Display* D)
    {
        const Window Root = DefaultRootWindow(D);
        XWindowAttributes Attributes;
        if (XGetWindowAttributes(D, Root, &Attributes))
            FImage.reset(XGetImage(D, Root, 0, 0, Attributes.width, Attributes.height, AllPlanes, ZPixmap));
    }

    bool Empty() const { return !FImage; }
    int Width() const { return FImage->width; }
    int Height() const { return FImage->height; }

    TColour At(int X, int Y) const
    {
        if (X < 0 || Y < 0 || X >= Width() || Y >= Height())
            return {0, 0, 0};
        const unsigned long Pixel = XGetPixel(FImage.get(), X, Y);
        return {Channel(Pixel, FImage->red_mask), Channel(Pixel, FImage->green_mask),
                Channel(Pixel, FImage->blue_mask)};
    }

    bool Save(const char* Path) const
    {
        std::unique_ptr<FILE, int (*)(FILE*)> File(std::fopen(Path, "wb"), std::fclose);
        if (!File)
            return false;
        std::fprintf(File.get(), "P6\n%d %d\n255\n", Width(), Height());
        for (int Y = 0; Y < Height(); ++Y)
            for (int X = 0; X < Width(); ++X) {
                const TColour C = At(X, Y);
                std::fputc(C.R, File.get());
                std::fputc(C.G, File.get());
                std::fputc(C.B, File.get());
            }
        return std::ferror(File.get()) == 0;
    }

private:
    // A channel's value scaled to 8 bits, whatever the visual's depth.
    static int Channel(unsigned long Pixel, unsigned long Mask)
    {
        if (Mask == 0)
            return 0;
        int Shift = 0;
        while (!((Mask >> Shift) & 1))
            ++Shift;
        const unsigned long Maximum = Mask >> Shift;
        return static_cast<int>(((Pixel & Mask) >> Shift) * 255 / Maximum);
    }

    std::unique_ptr<XImage, TImageDestroyer> FImage;
};

struct TPosition {
    int X, Y;
};

bool ParsePosition(const char* Text, TPosition& Position)
{
    char End;
    return std::sscanf(Text, "%d,%d%c", &Position.X, &Position.Y, &End) == 2;
}

struct TMark {
    const TMarkLook* Look;
    TPosition At;
};

bool ParseMark(const std::string& Text, TMark& Mark)
{
    const size_t Comma = Text.find(',');
    if (Comma == std::string::npos || !ParsePosition(Text.c_str() + Comma + 1, Mark.At))
        return false;
    for (const TMarkLook& Look : MarkLooks)
        if (Text.compare(0, Comma, Look.Name) == 0 && std::string(Look.Name).size() == Comma)
            Mark.Look = &Look;
    return Mark.Look != nullptr;
}

// What the frame shows besides the cross asked for.
struct TExpected {
    std::vector<TPosition> Others;
    std::vector<TMark> Marks;
    std::vector<TPosition> Crosses;
    int LegendTop = 0, LegendBottom = -1;
};

bool OnAnyRing(const std::vector<TMark>& Marks, const TMarkLook* Look, int X, int Y)
{
    for (const TMark& Mark : Marks)
        if (Mark.Look == Look && OnRing(X, Y, Mark.At.X, Mark.At.Y, Look->Radius))
            return true;
    return false;
}

// The cross's pixels: its lines, HalfLineWidth 1 and ArmLength 20, and its
// ring of 10 to 12 (calibrate/window/cross_window.cpp).
bool OnCross(int DX, int DY)
{
    const int Squared = DX * DX + DY * DY;
    return (std::abs(DY) <= 1 && std::abs(DX) <= 20) || (std::abs(DX) <= 1 && std::abs(DY) <= 20) ||
           (Squared >= 100 && Squared <= 144);
}

void PrintMarks(const TScreenshot& Screen, int Reach, const TExpected& Expected)
{
    // A ring's pixel may show another mark's ring drawn over it (the
    // smaller ones last) or a label.
    std::string Missing;
    for (const TMark& Mark : Expected.Marks) {
        int Ring = 0, Shown = 0;
        const int Outer = Mark.Look->Radius + RingWidth;
        for (int DY = -Outer; DY <= Outer; ++DY)
            for (int DX = -Outer; DX <= Outer; ++DX) {
                const int X = Mark.At.X + DX, Y = Mark.At.Y + DY;
                if (!OnRing(X, Y, Mark.At.X, Mark.At.Y, Mark.Look->Radius))
                    continue;
                const TColour C = Screen.At(X, Y);
                const TMarkLook* Over = LookOfColour(C);
                ++Ring;
                Shown += C == Mark.Look->Colour || IsLabelGrey(C) ||
                         (Over && Over->Radius < Mark.Look->Radius && OnAnyRing(Expected.Marks, Over, X, Y));
            }
        if (Shown * 10 < Ring * 9)
            Missing += std::string(" ") + Mark.Look->Name + " (" + std::to_string(Mark.At.X) + ", " +
                       std::to_string(Mark.At.Y) + ")";
    }

    long Misplaced = 0;
    std::vector<bool> Listed(std::size(MarkLooks), false);
    for (int Y = 0; Y < Screen.Height(); ++Y)
        for (int X = 0; X < Screen.Width(); ++X) {
            const TMarkLook* Look = LookOfColour(Screen.At(X, Y));
            if (!Look)
                continue;
            if (Y >= Expected.LegendTop && Y <= Expected.LegendBottom)
                Listed[static_cast<size_t>(Look - MarkLooks)] = true;
            else
                Misplaced += !OnAnyRing(Expected.Marks, Look, X, Y);
        }
    std::string Unlisted;
    if (Expected.LegendBottom >= Expected.LegendTop)
        for (const TMark& Mark : Expected.Marks)
            if (!Listed[static_cast<size_t>(Mark.Look - MarkLooks)] &&
                Unlisted.find(std::string(" ") + Mark.Look->Name) == std::string::npos)
                Unlisted += std::string(" ") + Mark.Look->Name;

    // Around each mark and each of the result's crosses.
    std::vector<TPosition> Squares = Expected.Crosses;
    for (const TMark& Mark : Expected.Marks)
        Squares.push_back(Mark.At);
    std::vector<bool> InSquare(static_cast<size_t>(Screen.Width()) * static_cast<size_t>(Screen.Height()), false);
    for (const TPosition Square : Squares)
        for (int Y = std::max(0, Square.Y - Reach); Y <= std::min(Screen.Height() - 1, Square.Y + Reach); ++Y)
            for (int X = std::max(0, Square.X - Reach); X <= std::min(Screen.Width() - 1, Square.X + Reach); ++X)
                InSquare[static_cast<size_t>(Y) * static_cast<size_t>(Screen.Width()) + static_cast<size_t>(X)] =
                    true;
    long Foreign = 0;
    for (int Y = 0; Y < Screen.Height(); ++Y)
        for (int X = 0; X < Screen.Width(); ++X) {
            if (!InSquare[static_cast<size_t>(Y) * static_cast<size_t>(Screen.Width()) + static_cast<size_t>(X)])
                continue;
            bool Crossed = false;
            for (const TPosition Cross : Expected.Crosses)
                Crossed = Crossed || OnCross(X - Cross.X, Y - Cross.Y);
            const TColour C = Screen.At(X, Y);
            const TMarkLook* Look = LookOfColour(C);
            const bool Fits = IsBackground(C) || IsLabelGrey(C) || (Crossed && IsCrossWhite(C)) ||
                              (Look && OnAnyRing(Expected.Marks, Look, X, Y));
            Foreign += !Fits;
        }

    std::string Uncrossed;
    for (const TPosition Cross : Expected.Crosses) {
        bool Whole = true;
        for (int Off = -Reach; Off <= Reach; ++Off) {
            for (const TColour C : {Screen.At(Cross.X + Off, Cross.Y), Screen.At(Cross.X, Cross.Y + Off)}) {
                const bool Drawn = IsCrossWhite(C) || LookOfColour(C);
                Whole = Whole && (std::abs(Off) <= 20 ? Drawn : !IsCrossWhite(C));
            }
        }
        if (!Whole)
            Uncrossed += " (" + std::to_string(Cross.X) + ", " + std::to_string(Cross.Y) + ")";
    }
    std::printf("missing=\"%s\"\nmisplaced=%ld\nunlisted=\"%s\"\nforeign=%ld\nuncrossed=\"%s\"\n", Missing.c_str(),
                Misplaced, Unlisted.c_str(), Foreign, Uncrossed.c_str());
}

void PrintLook(const TScreenshot& Screen, TPosition Cross, int Reach, const std::vector<TPosition>& Others)
{
    long Orange = 0;
    for (int Y = 0; Y < Screen.Height(); ++Y)
        for (int X = 0; X < Screen.Width(); ++X)
            Orange += IsRefusalOrange(Screen.At(X, Y));

    int Across = 0, Down = 0, Stray = 0, AtEdge = 0;
    bool Symmetric = true;
    for (int DY = -Reach; DY <= Reach; ++DY)
        for (int DX = -Reach; DX <= Reach; ++DX) {
            const TColour C = Screen.At(Cross.X + DX, Cross.Y + DY);
            if (!IsCrossWhite(C)) {
                Stray += !IsBackground(C);
                continue;
            }
            Across += DY == 0;
            Down += DX == 0;
            AtEdge += DX == -Reach || DX == Reach || DY == -Reach || DY == Reach;
            Symmetric = Symmetric && IsCrossWhite(Screen.At(Cross.X - DX, Cross.Y + DY)) &&
                        IsCrossWhite(Screen.At(Cross.X + DX, Cross.Y - DY));
        }

    std::string Busy;
    for (const TPosition Other : Others) {
        bool Drawn = false;
        for (int DY = -Reach; DY <= Reach && !Drawn; ++DY)
            for (int DX = -Reach; DX <= Reach && !Drawn; ++DX)
                Drawn = !IsBackground(Screen.At(Other.X + DX, Other.Y + DY));
        if (Drawn)
            Busy += " (" + std::to_string(Other.X) + ", " + std::to_string(Other.Y) + ")";
    }

    std::printf("orange=%ld\ncentre=%d\nacross=%d\ndown=%d\nstray=%d\nat_edge=%d\nsymmetric=%s\nbusy=\"%s\"\n", Orange,
                IsCrossWhite(Screen.At(Cross.X, Cross.Y)) ? 1 : 0, Across, Down, Stray, AtEdge,
                Symmetric ? "yes" : "no", Busy.c_str());
}

int Usage()
{
    std::fprintf(stderr, "usage: cross_look X Y REACH [OTHER_X,OTHER_Y...] [--mark MODEL,X,Y...] "
                         "[--result CROSS_X,CROSS_Y...] [--legend TOP,BOTTOM] [--save FILE]\n");
    return 2;
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount < 4)
        return Usage();
    TPosition Cross;
    char End;
    int Reach;
    if (std::sscanf(Arguments[1], "%d%c", &Cross.X, &End) != 1 || std::sscanf(Arguments[2], "%d%c", &Cross.Y, &End) != 1 ||
        std::sscanf(Arguments[3], "%d%c", &Reach, &End) != 1 || Reach < 0)
        return Usage();
    TExpected Expected;
    const char* SavePath = nullptr;
    for (int Index = 4; Index < ArgumentCount; ++Index) {
        const std::string Argument = Arguments[Index];
        const bool HasValue = Index + 1 < ArgumentCount;
        TPosition Position;
        TMark Mark{};
        if (Argument == "--save" && HasValue) {
            SavePath = Arguments[++Index];
        } else if (Argument == "--mark" && HasValue && ParseMark(Arguments[Index + 1], Mark)) {
            Expected.Marks.push_back(Mark);
            ++Index;
        } else if (Argument == "--result" && HasValue && ParsePosition(Arguments[Index + 1], Position)) {
            Expected.Crosses.push_back(Position);
            ++Index;
        } else if (Argument == "--legend" && HasValue && ParsePosition(Arguments[Index + 1], Position)) {
            Expected.LegendTop = Position.X;
            Expected.LegendBottom = Position.Y;
            ++Index;
        } else if (ParsePosition(Arguments[Index], Position)) {
            Expected.Others.push_back(Position);
        } else {
            return Usage();
        }
    }

    const std::unique_ptr<Display, TDisplayCloser> Connection(XOpenDisplay(nullptr));
    if (!Connection) {
        std::fprintf(stderr, "cross_look: cannot open the display '%s'\n", XDisplayName(nullptr));
        return 2;
    }
    const TScreenshot Shot(Connection.get());
    if (Shot.Empty()) {
        std::fprintf(stderr, "cross_look: cannot read the screen of '%s'\n", XDisplayName(nullptr));
        return 2;
    }
    if (SavePath && !Shot.Save(SavePath)) {
        std::fprintf(stderr, "cross_look: cannot write %s\n", SavePath);
        return 2;
    }
    PrintLook(Shot, Cross, Reach, Expected.Others);
    PrintMarks(Shot, Reach, Expected);
    return 0;
}
