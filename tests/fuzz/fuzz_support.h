// What the fuzz targets share: their inputs read as values, and checks that
// stop the program, which a fuzzer and the corpus replay both report.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

inline void FuzzCheck(bool Holds, const char* What)
{
    if (!Holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", What);
        std::abort();
    }
}

// The bytes of one input, taken from the front. Past the end every value
// is 0, so that any input, however short, is a case.
class TFuzzInput {
public:
    TFuzzInput(const uint8_t* Data, size_t Size) : FRest(Data, Size) {}

    template <class T>
    T Take()
    {
        T Value{};
        const size_t Count = std::min(sizeof Value, FRest.size());
        if (Count > 0)
            std::memcpy(&Value, FRest.data(), Count);
        FRest = FRest.subspan(Count);
        return Value;
    }

    std::span<const uint8_t> Rest() const { return FRest; }

private:
    std::span<const uint8_t> FRest;
};
