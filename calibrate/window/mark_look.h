// How the window marks where a tap landed: a ring in each model's colour,
// each model's of its own radius, so that marks of several models that land
// on one pixel stay apart as rings around it. The colours are neither grey
// (the text) nor a refusal's orange, and no two alike, so that a screenshot
// tells each mark (tests/calibrate/cross_look.cpp reads them).
#pragma once

#include <SDL.h>

#include "calibrate/cross_display.h"

struct TMarkLook {
    SDL_Color FColour;
    // The ring holds the pixels whose distance d from the mark's pixel has
    // FRadius <= d < FRadius + MarkRingWidth.
    int FRadius;
};

constexpr int MarkRingWidth = 2;

TMarkLook MarkLookOf(TMarkModel Model);

// A mark's distance from its cross, below it, in a grey darker than the
// cross's white.
constexpr SDL_Color MarkLabelColour{176, 176, 176, 255};

// The mark's ring around (X, Y).
void DrawMarkRing(SDL_Renderer* Renderer, TMarkModel Model, int32_t X, int32_t Y);
