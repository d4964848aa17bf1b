// SDL's objects, each with one owner, and SDL itself, started for the window
// and stopped after everything made with it is gone.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

struct TSdlRelease {
    void operator()(SDL_Window* Window) const { SDL_DestroyWindow(Window); }
    void operator()(SDL_Renderer* Renderer) const { SDL_DestroyRenderer(Renderer); }
    void operator()(SDL_Texture* Texture) const { SDL_DestroyTexture(Texture); }
    void operator()(SDL_Surface* Surface) const { SDL_FreeSurface(Surface); }
    void operator()(TTF_Font* Font) const { TTF_CloseFont(Font); }
};

template <class T>
using TSdlOwned = std::unique_ptr<T, TSdlRelease>;

// SDL's video (with its events) and SDL_ttf, from construction to
// destruction. SDL counts the starts of each part, so a second session
// would keep the first's alive; SDL_Quit runs only once nothing is left.
class TSdlSession {
public:
    TSdlSession() = default;
    TSdlSession(const TSdlSession&) = delete;
    TSdlSession& operator=(const TSdlSession&) = delete;
    ~TSdlSession();

    // False, with the reason, when SDL finds no display to show a window on.
    bool StartVideo(std::string& Error);
    // False with SDL_ttf's reason; the window then shows no text.
    bool StartText(std::string& Error);

private:
    bool FVideo = false;
    bool FText = false;
};
