/*
 * Opens the first usable font of a fixed list and renders text with it into textures. Draw gets a
 * texture for each line from Image, then places them as one block; both rely on Open having
 * succeeded and otherwise produce nothing.
 */
#include "calibrate/window/text_block.h"

#include <utility>

namespace {

// DejaVu Sans on Debian and Ubuntu, Arch, Fedora and openSUSE; Liberation
// Sans where DejaVu is missing.
constexpr const char* FontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/liberation-sans/LiberationSans-Regular.ttf",
};

} // namespace

bool TTextBlock::Open(int32_t PixelHeight, std::string& Error)
{
    for (const char* File : FontFiles) {
        // A failed open leaves FFont null, which is the state Image tests for.
        FFont.reset(TTF_OpenFont(File, PixelHeight));
        if (FFont)
            return true;
    }
    Error = "No font found (DejaVu Sans or Liberation Sans, e.g. " + std::string(FontFiles[0]) + ")";
    return false;
}

TTextImage TTextBlock::Image(SDL_Renderer* Renderer, const std::string& Text, SDL_Color Colour, int32_t WrapWidth,
                             bool Centred) const
{
    if (!FFont)
        return {};
    // The alignment is stored in the font, not passed with the text, so it is set anew before each
    // rendering.
    TTF_SetFontWrappedAlign(FFont.get(), Centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
    const TSdlOwned<SDL_Surface> Surface(TTF_RenderUTF8_Blended_Wrapped(FFont.get(), Text.c_str(), Colour, WrapWidth));
    if (!Surface)
        return {};
    // The size is copied out here because the surface is freed on return.
    TTextImage Image{TSdlOwned<SDL_Texture>(SDL_CreateTextureFromSurface(Renderer, Surface.get())), Surface->w,
                     Surface->h};
    if (!Image.FTexture)
        return {};
    return Image;
}

void TTextBlock::Draw(SDL_Renderer* Renderer, const std::vector<TPromptLine>& Lines, SDL_Point Centre,
                      int32_t WrapWidth) const
{
    // The first pass renders and sums the heights, since the top is known only once every line,
    // wrapped or not, has been measured.
    std::vector<TTextImage> Images;
    int Height = 0;
    for (const TPromptLine& Line : Lines) {
        const SDL_Color Colour = Line.FRefusal ? RefusalColour : TextColour;
        // The local Image hides the method of that name, hence this->.
        TTextImage Image = this->Image(Renderer, Line.FText, Colour, WrapWidth, true);
        // A line that gave no texture takes up no height.
        if (!Image.FTexture)
            continue;
        Height += Image.FHeight;
        Images.push_back(std::move(Image));
    }
    // Three images 20 high around Centre.y 300 start at 270, 290 and 310.
    int Top = Centre.y - Height / 2;
    for (const TTextImage& Image : Images) {
        const SDL_Rect Place{Centre.x - Image.FWidth / 2, Top, Image.FWidth, Image.FHeight};
        SDL_RenderCopy(Renderer, Image.FTexture.get(), nullptr, &Place);
        Top += Image.FHeight;
    }
}
