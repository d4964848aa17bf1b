#include "calibrate/window/cross_window.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "calibrate/window/mark_look.h"
#include "calibrate/window/prompt_lines.h"
#include "calibrate/window/sdl_owned.h"
#include "calibrate/window/text_block.h"
#include "calibrate/window/touch_pixels.h"

namespace {

// The cross: two lines of odd width, so that both lie symmetric about the
// cross's own pixel, and a ring around it that the eye finds at once.
constexpr int ArmLength = 20;
constexpr int HalfLineWidth = 1;
constexpr int RingInner = 10;
constexpr int RingOuter = 12;

// A mark's distance below it, clear of the largest ring.
constexpr int LabelGap = 20;
// A legend line's ring before its text.
constexpr int SwatchWidth = 44;

// The mouse among the fingers of the window's touches.
constexpr int64_t MousePointer = INT64_MIN;

void DrawCross(SDL_Renderer* Renderer, int32_t X, int32_t Y)
{
    SDL_SetRenderDrawColor(Renderer, 255, 255, 255, 255);
    // A bar is 41 px long and 3 px wide: for X = 240 the horizontal one covers columns 220 to 260,
    // the vertical one 239 to 241.
    const SDL_Rect Lines[2] = {{X - ArmLength, Y - HalfLineWidth, 2 * ArmLength + 1, 2 * HalfLineWidth + 1},
                               {X - HalfLineWidth, Y - ArmLength, 2 * HalfLineWidth + 1, 2 * ArmLength + 1}};
    SDL_RenderFillRects(Renderer, Lines, 2);
    std::vector<SDL_Point> Ring;
    for (int Dy = -RingOuter; Dy <= RingOuter; ++Dy)
        for (int Dx = -RingOuter; Dx <= RingOuter; ++Dx) {
            // Squared distances keep the test in integers: offset (8, 8) gives 128 and lies in the
            // ring from 100 to 144, (9, 9) gives 162 and does not.
            const int Squared = Dx * Dx + Dy * Dy;
            if (Squared >= RingInner * RingInner && Squared <= RingOuter * RingOuter)
                Ring.push_back({X + Dx, Y + Dy});
        }
    SDL_RenderDrawPoints(Renderer, Ring.data(), static_cast<int>(Ring.size()));
}

std::string DisplayCount(int Displays)
{
    if (Displays == 1)
        return "there is 1 display, number 0";
    // SDL reports a failed count as a negative number, which reads as no displays here.
    if (Displays <= 0)
        return "there are no displays";
    return "there are " + std::to_string(Displays) + " displays, numbered 0 to " + std::to_string(Displays - 1);
}

// How SDL's driver hands over the touches of a display server, none for
// the drivers that read the devices themselves (KMS/DRM).
std::optional<TTouchNormalising> NormalisingOf(const char* Driver)
{
    if (std::strcmp(Driver, "x11") == 0)
        return TTouchNormalising::X11;
    if (std::strcmp(Driver, "wayland") == 0)
        return TTouchNormalising::Wayland;
    return std::nullopt;
}

class TCrossWindow final : public TCrossDisplay {
public:
    TCrossWindow(std::unique_ptr<TSdlSession> Session, TSdlOwned<SDL_Window> Window, TSdlOwned<SDL_Renderer> Renderer,
                 TTextBlock Text, TTextBlock Small, std::optional<TTouchNormalising> Normalising)
        : FSession(std::move(Session)), FWindow(std::move(Window)), FRenderer(std::move(Renderer)),
          FText(std::move(Text)), FSmall(std::move(Small)), FNormalising(Normalising)
    {
    }

    TScreenSize Screen() const override
    {
        TScreenSize Size{0, 0};
        SDL_GetRendererOutputSize(FRenderer.get(), &Size.FWidth, &Size.FHeight);
        return Size;
    }

    void Show(const TCrossPrompt& Prompt) override
    {
        FShown = Prompt;
        FResult.reset();
        Draw();
    }

    void ShowResult(const TResultScreen& Result) override
    {
        FResult = Result;
        Draw();
    }

    bool KeepGoing() override
    {
        SDL_Event Event;
        while (SDL_PollEvent(&Event))
            Handle(Event);
        return !FCancelled;
    }

    bool TouchesThroughStack() const override { return FNormalising.has_value(); }

    std::optional<TPointerEvent> NextPointer(int32_t WaitMilliseconds) override
    {
        FKeepsPointers = true;
        SDL_Event Event;
        if (FPointers.empty() && SDL_WaitEventTimeout(&Event, WaitMilliseconds)) {
            Handle(Event);
            while (SDL_PollEvent(&Event))
                Handle(Event);
        }
        if (FPointers.empty())
            return std::nullopt;
        const TPointerEvent Pointer = FPointers.front();
        FPointers.erase(FPointers.begin());
        return Pointer;
    }

private:
    void Handle(const SDL_Event& Event)
    {
        switch (Event.type) {
        case SDL_QUIT:
            FCancelled = true;
            break;
        case SDL_KEYDOWN:
            // On the result screen any key closes it.
            if (Event.key.keysym.sym == SDLK_ESCAPE || FResult)
                FCancelled = true;
            break;
        case SDL_WINDOWEVENT:
            if (Event.window.event == SDL_WINDOWEVENT_CLOSE)
                FCancelled = true;
            // Under X11 without a compositor a window that was covered
            // has lost what it showed.
            else if (Event.window.event == SDL_WINDOWEVENT_EXPOSED)
                Draw();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TakeFinger(Event.tfinger);
            break;
        // SDL makes a mouse of the first finger too (SDL_TOUCH_MOUSEID),
        // which the finger's own events give already. A click is a touch
        // where the display server put the pointer: emulated from a
        // touchscreen where SDL takes no touches, or a mouse's.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (Event.button.which != SDL_TOUCH_MOUSEID && Event.button.button == SDL_BUTTON_LEFT)
                TakePointer({Event.type == SDL_MOUSEBUTTONDOWN ? TPointerAction::Down : TPointerAction::Up,
                             MousePointer, WindowPixel(Event.button.x, Event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (Event.motion.which != SDL_TOUCH_MOUSEID && (Event.motion.state & SDL_BUTTON_LMASK))
                TakePointer({TPointerAction::Move, MousePointer, WindowPixel(Event.motion.x, Event.motion.y)});
            break;
        }
    }

    void TakeFinger(const SDL_TouchFingerEvent& Finger)
    {
        if (!FNormalising)
            return;
        int Width = 0, Height = 0;
        SDL_GetWindowSize(FWindow.get(), &Width, &Height);
        const TPointerAction Action = Finger.type == SDL_FINGERDOWN   ? TPointerAction::Down
                                      : Finger.type == SDL_FINGERUP ? TPointerAction::Up
                                                                    : TPointerAction::Move;
        TakePointer({Action, Finger.fingerId,
                     WindowPixel(TouchPixel(Finger.x, Width, *FNormalising),
                                 TouchPixel(Finger.y, Height, *FNormalising))});
    }

    void TakePointer(const TPointerEvent& Pointer)
    {
        if (FResult && Pointer.FAction == TPointerAction::Down)
            FCancelled = true;
        if (FKeepsPointers)
            FPointers.push_back(Pointer);
    }

    // The renderer's pixel of a position in the window's coordinates: the
    // same where SDL gives the window no high-DPI scale, as here.
    TEckenrichterPoint WindowPixel(int32_t X, int32_t Y) const
    {
        int Width = 0, Height = 0;
        SDL_GetWindowSize(FWindow.get(), &Width, &Height);
        const TScreenSize Output = Screen();
        if (Width <= 0 || Height <= 0 || (Width == Output.FWidth && Height == Output.FHeight))
            return {X, Y};
        return {static_cast<int32_t>(int64_t{X} * Output.FWidth / Width),
                static_cast<int32_t>(int64_t{Y} * Output.FHeight / Height)};
    }

    void Draw()
    {
        SDL_Renderer* Renderer = FRenderer.get();
        SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
        SDL_RenderClear(Renderer);
        const TScreenSize Size = Screen();
        // Between the top row of crosses (H/8) and the middle one (H/2),
        // clear of both; the legend between the middle and the bottom row.
        const SDL_Point Upper{Size.FWidth / 2, Size.FHeight * 5 / 16};
        const SDL_Point Lower{Size.FWidth / 2, Size.FHeight * 11 / 16};
        const int32_t Wrap = Size.FWidth * 5 / 8;
        if (FResult) {
            for (const TEckenrichterPoint Cross : FResult->FCrosses)
                DrawCross(Renderer, Cross.X, Cross.Y);
            DrawMarks(FResult->FMarks);
            FText.Draw(Renderer, ResultLines(*FResult), Upper, Wrap);
            DrawLegend(FResult->FLegend, Lower, Wrap);
        } else if (FShown) {
            DrawCross(Renderer, FShown->FX, FShown->FY);
            DrawMarks(FShown->FMarks);
            FText.Draw(Renderer, PromptLines(*FShown), Upper, Wrap);
        }
        SDL_RenderPresent(Renderer);
    }

    // The larger rings first, so that a smaller one on the same pixel stays
    // whole.
    void DrawMarks(std::vector<TTapMark> Marks) const
    {
        std::stable_sort(Marks.begin(), Marks.end(), [](const TTapMark& A, const TTapMark& B) {
            return MarkLookOf(A.FModel).FRadius > MarkLookOf(B.FModel).FRadius;
        });
        for (const TTapMark& Mark : Marks) {
            DrawMarkRing(FRenderer.get(), Mark.FModel, Mark.FX, Mark.FY);
            if (!Mark.FDistance)
                continue;
            const TTextImage Label = FSmall.Image(FRenderer.get(), MarkLabel(*Mark.FDistance), MarkLabelColour,
                                                  Screen().FWidth, true);
            const SDL_Rect Place{Mark.FX - Label.FWidth / 2, Mark.FY + LabelGap, Label.FWidth, Label.FHeight};
            SDL_RenderCopy(FRenderer.get(), Label.FTexture.get(), nullptr, &Place);
        }
    }

    // Each line its model's ring and its text, the lines one below the
    // other, the block centred on Centre.
    void DrawLegend(const std::vector<TLegendLine>& Legend, SDL_Point Centre, int32_t Wrap) const
    {
        const int RowMinimum = 2 * (MarkLookOf(TMarkModel::Tslib).FRadius + MarkRingWidth) + 4;
        std::vector<TTextImage> Texts;
        int Width = 0, Height = 0;
        for (const TLegendLine& Line : Legend) {
            Texts.push_back(FSmall.Image(FRenderer.get(), Line.FText, TextColour, Wrap - SwatchWidth, false));
            Width = std::max(Width, Texts.back().FWidth);
            Height += std::max(RowMinimum, Texts.back().FHeight);
        }
        const int Left = Centre.x - (SwatchWidth + Width) / 2;
        int Top = Centre.y - Height / 2;
        for (size_t Line = 0; Line < Legend.size(); ++Line) {
            const TTextImage& Text = Texts[Line];
            const int Row = std::max(RowMinimum, Text.FHeight);
            DrawMarkRing(FRenderer.get(), Legend[Line].FModel, Left + SwatchWidth / 2, Top + Row / 2);
            const SDL_Rect Place{Left + SwatchWidth, Top + (Row - Text.FHeight) / 2, Text.FWidth, Text.FHeight};
            SDL_RenderCopy(FRenderer.get(), Text.FTexture.get(), nullptr, &Place);
            Top += Row;
        }
    }

    // Declared first, so that SDL stops only after everything made with it
    // is destroyed.
    std::unique_ptr<TSdlSession> FSession;
    TSdlOwned<SDL_Window> FWindow;
    TSdlOwned<SDL_Renderer> FRenderer;
    TTextBlock FText;
    // A mark's distance and the legend.
    TTextBlock FSmall;
    std::optional<TTouchNormalising> FNormalising;
    std::optional<TCrossPrompt> FShown;
    std::optional<TResultScreen> FResult;
    bool FCancelled = false;
    // The touches and clicks received and not yet taken, once a check asks
    // for them.
    bool FKeepsPointers = false;
    std::vector<TPointerEvent> FPointers;
};

} // namespace

std::unique_ptr<TCrossDisplay> OpenCrossWindow(int32_t Display, std::string& Error)
{
    auto Session = std::make_unique<TSdlSession>();
    // A full-screen window that loses the focus stays where it is.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!Session->StartVideo(Error))
        return nullptr;
    const int Displays = SDL_GetNumVideoDisplays();
    if (Display < 0 || Display >= Displays) {
        Error = "There is no display " + std::to_string(Display) + ": " + DisplayCount(Displays);
        return nullptr;
    }
    SDL_Rect Bounds;
    if (SDL_GetDisplayBounds(Display, &Bounds) != 0) {
        Error = "SDL cannot tell where display " + std::to_string(Display) + " is: " + SDL_GetError();
        return nullptr;
    }
    TSdlOwned<SDL_Window> Window(SDL_CreateWindow("Eckenrichter calibration", Bounds.x, Bounds.y, Bounds.w, Bounds.h,
                                                  SDL_WINDOW_FULLSCREEN_DESKTOP));
    if (!Window) {
        Error = std::string("SDL cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    TSdlOwned<SDL_Renderer> Renderer(SDL_CreateRenderer(Window.get(), -1, 0));
    if (!Renderer) {
        Error = std::string("SDL cannot draw into its window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_ShowCursor(SDL_DISABLE);
    // Esc reaches the window that has the keyboard.
    SDL_RaiseWindow(Window.get());

    int Height = Bounds.h;
    SDL_GetRendererOutputSize(Renderer.get(), nullptr, &Height);
    TTextBlock Text, Small;
    std::string TextError;
    if (!Session->StartText(TextError) || !Text.Open(std::max(12, Height / 32), TextError) ||
        !Small.Open(std::max(10, Height / 48), TextError))
        std::cerr << TextError << ": the window shows the crosses without words\n";
    return std::make_unique<TCrossWindow>(std::move(Session), std::move(Window), std::move(Renderer), std::move(Text),
                                          std::move(Small), NormalisingOf(SDL_GetCurrentVideoDriver()));
}
