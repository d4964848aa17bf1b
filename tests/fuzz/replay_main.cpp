// Replays a fuzz target's inputs as an ordinary test, with no fuzzer
// runtime: every file in the folders given, in name order, once each, on the
// Windows program's stack size. A failing check stops the program.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/program_stack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

int main(int argc, char** argv)
{
    size_t Count = 0;
    for (int Argument = 1; Argument < argc; ++Argument) {
        std::vector<std::filesystem::path> Inputs;
        for (const auto& Entry : std::filesystem::directory_iterator(argv[Argument])) {
            if (Entry.is_regular_file())
                Inputs.push_back(Entry.path());
        }
        std::sort(Inputs.begin(), Inputs.end());
        for (const std::filesystem::path& Input : Inputs) {
            std::ifstream File(Input, std::ios::binary);
            const std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
            std::printf("%s\n", Input.filename().c_str());
            std::fflush(stdout);
            RunOnProgramStack([&Bytes] { LLVMFuzzerTestOneInput(Bytes.data(), Bytes.size()); });
            ++Count;
        }
    }
    std::printf("%zu inputs replayed\n", Count);
    return Count > 0 ? 0 : 1;
}
