/*
 * Starts SDL step by step and hands what it made to one window object, which draws a white cross
 * and the prompt's words on black. Show stores the prompt and draws it. KeepGoing empties the
 * event queue without waiting, redraws the stored prompt when the window is exposed, and tells
 * whether the user has cancelled, so the caller has to keep calling it. Where opening fails, the
 * early return releases what was made so far.
 */
#include "calibrate/window/cross_window.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "calibrate/window/prompt_lines.h"
#include "calibrate/window/sdl_owned.h"
#include "calibrate/window/text_block.h"

namespace {

// The cross: two lines of odd width, so that both lie symmetric about the
// cross's own pixel, and a ring around it that the eye finds at once.
constexpr int ArmLength = 20;
constexpr int HalfLineWidth = 1;
constexpr int RingInner = 10;
constexpr int RingOuter = 12;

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

class TCrossWindow final : public TCrossDisplay {
public:
    TCrossWindow(std::unique_ptr<TSdlSession> Session, TSdlOwned<SDL_Window> Window, TSdlOwned<SDL_Renderer> Renderer,
                 TTextBlock Text)
        : FSession(std::move(Session)), FWindow(std::move(Window)), FRenderer(std::move(Renderer)),
          FText(std::move(Text))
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
        // Kept so that KeepGoing can redraw it without the caller.
        FShown = Prompt;
        Draw();
    }

    bool KeepGoing() override
    {
        SDL_Event Event;
        while (SDL_PollEvent(&Event)) {
            switch (Event.type) {
            case SDL_QUIT:
                // Never set back, so later calls of KeepGoing also return false.
                FCancelled = true;
                break;
            case SDL_KEYDOWN:
                if (Event.key.keysym.sym == SDLK_ESCAPE)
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
            }
        }
        return !FCancelled;
    }

private:
    void Draw()
    {
        SDL_Renderer* Renderer = FRenderer.get();
        // The whole picture is drawn anew each time, because SDL does not promise that the back
        // buffer survives a present. Before the first Show it is plain black.
        SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
        SDL_RenderClear(Renderer);
        if (FShown) {
            // At 1920 x 1080 the text is centred at height 337, between the crosses at 135 and
            // 540, and wraps at 1200 px, which keeps it between columns 360 and 1560.
            const TScreenSize Size = Screen();
            DrawCross(Renderer, FShown->FX, FShown->FY);
            // Between the top row of crosses (H/8) and the middle one (H/2),
            // clear of both.
            FText.Draw(Renderer, PromptLines(*FShown), {Size.FWidth / 2, Size.FHeight * 5 / 16}, Size.FWidth * 5 / 8);
        }
        SDL_RenderPresent(Renderer);
    }

    // Declared first, so that SDL stops only after everything made with it
    // is destroyed.
    std::unique_ptr<TSdlSession> FSession;
    // Members are destroyed in reverse order, so the font and the renderer go before the window.
    TSdlOwned<SDL_Window> FWindow;
    TSdlOwned<SDL_Renderer> FRenderer;
    TTextBlock FText;
    std::optional<TCrossPrompt> FShown;
    bool FCancelled = false;
};

} // namespace

std::unique_ptr<TCrossDisplay> OpenCrossWindow(int32_t Display, std::string& Error)
{
    // Declared before the window and the renderer, so that an early return destroys those first
    // and stops SDL last.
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
    // All displays share one desktop coordinate system, so a window created at these bounds comes
    // up on the chosen display.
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
    // With -1 SDL picks the first driver that fits, and flags of 0 ask for no particular kind.
    TSdlOwned<SDL_Renderer> Renderer(SDL_CreateRenderer(Window.get(), -1, 0));
    if (!Renderer) {
        Error = std::string("SDL cannot draw into its window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_ShowCursor(SDL_DISABLE);
    // Esc reaches the window that has the keyboard.
    SDL_RaiseWindow(Window.get());

    // The display's height serves if the query below fails.
    int Height = Bounds.h;
    SDL_GetRendererOutputSize(Renderer.get(), nullptr, &Height);
    TTextBlock Text;
    // Kept apart from Error, since missing text does not make the opening fail.
    std::string TextError;
    // The font is opened only once SDL_ttf runs. A height of 1080 gives size 33; below 384 the
    // minimum of 12 holds.
    if (!Session->StartText(TextError) || !Text.Open(std::max(12, Height / 32), TextError))
        std::cerr << TextError << ": the window shows the crosses without words\n";
    return std::make_unique<TCrossWindow>(std::move(Session), std::move(Window), std::move(Renderer), std::move(Text));
}
