/*
 * Places the crosses at eighths and halves of the screen and derives from the same divisions how
 * far a measuring tap may miss, so the two functions must change together.
 */
#include "calibrate/taps/crosses.h"

#include <algorithm>

std::vector<TCross> CrossesOf(TScreenSize Screen, int32_t Count)
{
    const int32_t W = Screen.FWidth, H = Screen.FHeight;
    const int32_t Left = W / 8, Middle = W / 2, Right = 7 * W / 8;
    const int32_t Top = H / 8, Centre = H / 2, Bottom = 7 * H / 8;
    std::vector<TCross> Crosses{{"LO", Left, Top},          {"RO", Right, Top},   {"RU", Right, Bottom},
                                {"LU", Left, Bottom},       {"centre", Middle, Centre}, {"top", Middle, Top},
                                {"right", Right, Centre},   {"bottom", Middle, Bottom}, {"left", Left, Centre}};
    Crosses.resize(static_cast<size_t>(std::clamp(Count, 0, 9)));
    return Crosses;
}

double MisclickReach(TScreenSize Screen)
{
    const int32_t W = Screen.FWidth, H = Screen.FHeight;
    const int32_t Across = std::min(W / 2 - W / 8, 7 * W / 8 - W / 2);
    const int32_t Down = std::min(H / 2 - H / 8, 7 * H / 8 - H / 2);
    // At 1920 x 1080 the steps are 720 and 405 px, which gives 101.25 px.
    return std::min(Across, Down) / 4.0;
}
