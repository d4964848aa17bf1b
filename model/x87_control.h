// The x87 control word decides the precision and rounding of every long
// double operation. Other code in the process (a driver, a hook, a runtime
// library) may lower the precision of the calling thread, so code whose exact
// results depend on extended precision sets it for its own duration.
#pragma once

#include <cstdint>

#if !defined(__i386__) && !defined(__x86_64__)
#error "the mapping relies on the x87 80-bit extended format"
#endif

inline uint16_t ReadX87ControlWord()
{
    uint16_t Word;
    __asm__ volatile("fnstcw %0" : "=m"(Word) : : "memory");
    return Word;
}

inline void WriteX87ControlWord(uint16_t Word)
{
    __asm__ volatile("fldcw %0" : : "m"(Word) : "memory");
}

// All exceptions masked, 64-bit significand, round to nearest.
constexpr uint16_t X87ExtendedNearest = 0x037F;
constexpr uint16_t X87PrecisionMask = 0x0300;
constexpr uint16_t X87Precision24 = 0x0000;
constexpr uint16_t X87Precision53 = 0x0200;
constexpr uint16_t X87RoundingMask = 0x0C00;

// Extended precision and round-to-nearest from construction to destruction;
// the caller's control word comes back afterwards. The "memory" clobbers keep
// the compiler from moving the guarded loads and stores out of the scope.
class TExtendedPrecisionScope {
public:
    TExtendedPrecisionScope() : FCallerWord(ReadX87ControlWord()) { WriteX87ControlWord(X87ExtendedNearest); }
    ~TExtendedPrecisionScope() { WriteX87ControlWord(FCallerWord); }
    TExtendedPrecisionScope(const TExtendedPrecisionScope&) = delete;
    TExtendedPrecisionScope& operator=(const TExtendedPrecisionScope&) = delete;

private:
    uint16_t FCallerWord;
};
