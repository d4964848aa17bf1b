/*
 * Builds the whole C source in one string and hands it to the stream in a single write. The
 * element type is settled first, because the extern line in the opening comment and the definition
 * below it share one declaration text.
 */
#include "app/c_table_writer.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

bool FitsInt16(TEckenrichterPoint Point)
{
    auto Fits = [](int32_t Value) { return Value >= INT16_MIN && Value <= INT16_MAX; };
    return Fits(Point.X) && Fits(Point.Y);
}

// Eight points to a line keeps the lines short enough for any editor.
constexpr int PointsPerLine = 8;

}  // namespace

void WriteCTable(std::string_view Command, int32_t RawSize, std::span<const TEckenrichterPoint> Corrected,
                 std::ostream& Output)
{
    const std::string Side = std::to_string(RawSize);
    // One coordinate outside the range, such as 32768, widens the whole table to int32_t.
    const std::string Element = std::all_of(Corrected.begin(), Corrected.end(), FitsInt16) ? "int16_t" : "int32_t";
    const std::string Declaration = "const " + Element + " EckenrichterTable[" + Side + "][" + Side + "][2]";
    std::string Text = "/* Made by: " + std::string(Command) +
                       "\n"
                       " *\n"
                       " * Where each raw point (u, v) of the " + Side + " x " + Side + " square lands:\n"
                       " * EckenrichterTable[u][v][0] is x, EckenrichterTable[u][v][1] is y.\n"
                       " * Declare it where it is used as\n"
                       " *     extern " + Declaration + ";\n"
                       " */\n"
                       "#include <stdint.h>\n"
                       "\n" + Declaration + " = {\n";
    for (int32_t U = 0; U < RawSize; ++U) {
        Text += "    /* u = " + std::to_string(U) + " */\n    {";
        for (int32_t V = 0; V < RawSize; ++V) {
            // Corrected must hold RawSize * RawSize points, which is not checked here. With
            // RawSize 256, u = 2 and v = 3 read element 515.
            const TEckenrichterPoint Point = Corrected[static_cast<size_t>(U) * RawSize + V];
            // A new line starts at v = 0, 8, 16 and so on.
            Text += V % PointsPerLine == 0 ? "\n        " : " ";
            Text += '{' + std::to_string(Point.X) + ", " + std::to_string(Point.Y) + "},";
        }
        Text += "\n    },\n";
    }
    Output << Text << "};\n";
}
