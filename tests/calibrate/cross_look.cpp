// What cross_window_screens.sh asks of one screenshot, read from the X
// server in a single request: ImageMagick and awk took ten times the CPU
// time the window itself took, a look at a time.
//
// cross_look X Y REACH [OTHER_X,OTHER_Y...] [--save FILE]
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
// Parts of a square beyond the screen count as background. --save FILE
// writes the screenshot as a binary PPM. Exit status 2 when the display
// cannot be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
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
    std::fprintf(stderr, "usage: cross_look X Y REACH [OTHER_X,OTHER_Y...] [--save FILE]\n");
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
    std::vector<TPosition> Others;
    const char* SavePath = nullptr;
    for (int Index = 4; Index < ArgumentCount; ++Index) {
        TPosition Other;
        if (std::string(Arguments[Index]) == "--save" && Index + 1 < ArgumentCount)
            SavePath = Arguments[++Index];
        else if (ParsePosition(Arguments[Index], Other))
            Others.push_back(Other);
        else
            return Usage();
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
    PrintLook(Shot, Cross, Reach, Others);
    return 0;
}
