/*
 * Opens a font once and then draws a prompt's lines as a centred stack. Until Open has succeeded,
 * Draw does nothing. Draw first turns the lines into textures, because the total height must be
 * known before the first one can be placed, and then copies them from top to bottom.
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
        // The first file that opens wins, so the list's order is the order of preference.
        FFont.reset(TTF_OpenFont(File, PixelHeight));
        if (FFont) {
            TTF_SetFontWrappedAlign(FFont.get(), TTF_WRAPPED_ALIGN_CENTER);
            return true;
        }
    }
    Error = "No font found (DejaVu Sans or Liberation Sans, e.g. " + std::string(FontFiles[0]) + ")";
    return false;
}

void TTextBlock::Draw(SDL_Renderer* Renderer, const std::vector<TPromptLine>& Lines, SDL_Point Centre,
                      int32_t WrapWidth) const
{
    if (!FFont)
        return;
    std::vector<TSdlOwned<SDL_Texture>> Textures;
    int Height = 0;
    for (const TPromptLine& Line : Lines) {
        const TSdlOwned<SDL_Surface> Surface(TTF_RenderUTF8_Blended_Wrapped(
            FFont.get(), Line.FText.c_str(), Line.FRefusal ? RefusalColour : TextColour, WrapWidth));
        TSdlOwned<SDL_Texture> Texture(Surface ? SDL_CreateTextureFromSurface(Renderer, Surface.get()) : nullptr);
        // A line that cannot be rendered is left out and adds no height, so the others stay
        // centred.
        if (!Texture)
            continue;
        Textures.push_back(std::move(Texture));
        Height += Surface->h;
    }
    // Textures 40, 40 and 80 px high around a centre of 337 start at 257.
    int Top = Centre.y - Height / 2;
    for (const TSdlOwned<SDL_Texture>& Texture : Textures) {
        SDL_Rect Place{0, Top, 0, 0};
        SDL_QueryTexture(Texture.get(), nullptr, nullptr, &Place.w, &Place.h);
        Place.x = Centre.x - Place.w / 2;
        SDL_RenderCopy(Renderer, Texture.get(), nullptr, &Place);
        Top += Place.h;
    }
}
