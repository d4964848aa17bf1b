#include "app/c_table_writer.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

bool FitsInt16(TPoint Point)
{
    auto Fits = [](int32_t Value) { return Value >= INT16_MIN && Value <= INT16_MAX; };
    return Fits(Point.X) && Fits(Point.Y);
}

// Eight points to a line keeps the lines short enough for any editor.
constexpr int PointsPerLine = 8;

}  // namespace

void WriteCTable(std::string_view Command, std::span<const TPoint> Corrected, std::ostream& Output)
{
    const std::string Element = std::all_of(Corrected.begin(), Corrected.end(), FitsInt16) ? "int16_t" : "int32_t";
    const std::string Declaration = "const " + Element + " EckenrichterTable[256][256][2]";
    std::string Text = "/* Made by: " + std::string(Command) +
                       "\n"
                       " *\n"
                       " * Where each raw point (u, v) of the 256 x 256 square lands:\n"
                       " * EckenrichterTable[u][v][0] is x, EckenrichterTable[u][v][1] is y.\n"
                       " * Declare it where it is used as\n"
                       " *     extern " + Declaration + ";\n"
                       " */\n"
                       "#include <stdint.h>\n"
                       "\n" + Declaration + " = {\n";
    for (int U = 0; U < RawSquareSide; ++U) {
        Text += "    /* u = " + std::to_string(U) + " */\n    {";
        for (int V = 0; V < RawSquareSide; ++V) {
            const TPoint Point = Corrected[U * RawSquareSide + V];
            Text += V % PointsPerLine == 0 ? "\n        " : " ";
            Text += '{' + std::to_string(Point.X) + ", " + std::to_string(Point.Y) + "},";
        }
        Text += "\n    },\n";
    }
    Output << Text << "};\n";
}
