#include "calibrate/window/sdl_owned.h"

#include <cstring>

TSdlSession::~TSdlSession()
{
    if (FText)
        TTF_Quit();
    if (FVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

bool TSdlSession::StartVideo(std::string& Error)
{
    FVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!FVideo) {
        Error = std::string("SDL cannot open a display: ") + SDL_GetError();
        return false;
    }
    // Where it finds no display, SDL falls back to a driver that shows
    // nothing; nobody could tap a cross there.
    const char* Driver = SDL_GetCurrentVideoDriver();
    if (std::strcmp(Driver, "offscreen") == 0 || std::strcmp(Driver, "dummy") == 0) {
        Error = "SDL finds no display to open (no X11, Wayland or KMS/DRM), only its " + std::string(Driver) +
                " driver, which shows nothing";
        return false;
    }
    return true;
}

bool TSdlSession::StartText(std::string& Error)
{
    FText = TTF_Init() == 0;
    if (!FText)
        Error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    return FText;
}
