// Lines of text drawn with SDL_ttf, from the first font of a short list of
// the places where common distributions install one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calibrate/window/prompt_lines.h"
#include "calibrate/window/sdl_owned.h"

// A refusal's colour: orange, which no other pixel of the window has, so
// that a screenshot shows whether one is drawn.
constexpr SDL_Color RefusalColour{255, 128, 0, 255};
constexpr SDL_Color TextColour{224, 224, 224, 255};

// Text drawn into a texture, and its size.
struct TTextImage {
    TSdlOwned<SDL_Texture> FTexture;
    int FWidth = 0;
    int FHeight = 0;
};

class TTextBlock {
public:
    // False with the reason when no font of the list opens; Draw then draws
    // nothing.
    bool Open(int32_t PixelHeight, std::string& Error);
    // Lines one below the other, each centred on Centre.x and wrapped at
    // WrapWidth, the whole block centred on Centre.y.
    void Draw(SDL_Renderer* Renderer, const std::vector<TPromptLine>& Lines, SDL_Point Centre,
              int32_t WrapWidth) const;
    // Text wrapped at WrapWidth, its lines centred on each other or aligned
    // left; no texture without a font.
    TTextImage Image(SDL_Renderer* Renderer, const std::string& Text, SDL_Color Colour, int32_t WrapWidth,
                     bool Centred) const;

private:
    TSdlOwned<TTF_Font> FFont;
};
