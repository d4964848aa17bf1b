/*
 * Gives each mark model a colour and radius, and plots its ring pixel by pixel around the mark.
 * DrawMarkRing takes the look from MarkLookOf, so a changed radius or colour needs no change in
 * the drawing.
 */
#include "calibrate/window/mark_look.h"

#include <vector>

TMarkLook MarkLookOf(TMarkModel Model)
{
    // Radii three apart with rings two wide leave a gap: 3 to below 5, then 6 to below 8.
    switch (Model) {
    case TMarkModel::Libinput:
        return {{0, 176, 255, 255}, 3};
    case TMarkModel::XServer:
        return {{255, 64, 192, 255}, 6};
    case TMarkModel::Barycentric:
        return {{255, 224, 0, 255}, 9};
    case TMarkModel::Perspective:
        return {{64, 224, 64, 255}, 12};
    case TMarkModel::Tslib:
        return {{176, 112, 255, 255}, 15};
    case TMarkModel::Stack:
        break;
    }
    return {{0, 255, 160, 255}, 6};
}

void DrawMarkRing(SDL_Renderer* Renderer, TMarkModel Model, int32_t X, int32_t Y)
{
    const TMarkLook Look = MarkLookOf(Model);
    const int Inner = Look.FRadius, Outer = Look.FRadius + MarkRingWidth;
    std::vector<SDL_Point> Ring;
    for (int Dy = -Outer; Dy <= Outer; ++Dy)
        for (int Dx = -Outer; Dx <= Outer; ++Dx) {
            // Comparing squares avoids a root: with radii 3 and 5, offset (3, 0) gives 9 and is
            // drawn, (4, 3) gives 25 and is not.
            const int Squared = Dx * Dx + Dy * Dy;
            if (Squared >= Inner * Inner && Squared < Outer * Outer)
                Ring.push_back({X + Dx, Y + Dy});
        }
    SDL_SetRenderDrawColor(Renderer, Look.FColour.r, Look.FColour.g, Look.FColour.b, 255);
    SDL_RenderDrawPoints(Renderer, Ring.data(), static_cast<int>(Ring.size()));
}
