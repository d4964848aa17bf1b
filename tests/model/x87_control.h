// The x87 control word decides the precision and rounding of every long
// double operation. Other code in the process (a driver, a hook, a runtime
// library) may lower the precision of the calling thread, so code whose exact
// results depend on extended precision sets it for its own duration.
#pragma once

#include <cstdint>

#if !defined(__i386__) && !defined(__x86_64__)
#error "the x87 control word exists on x86 targets only"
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

// Without waiting: a pending unmasked exception does not fault here.
inline uint16_t ReadX87StatusWord()
{
    uint16_t Word;
    __asm__ volatile("fnstsw %0" : "=m"(Word) : : "memory");
    return Word;
}

inline void ClearX87Exceptions()
{
    __asm__ volatile("fnclex" : : : "memory");
}

// All exceptions masked, 64-bit significand, round to nearest.
constexpr uint16_t X87ExtendedNearest = 0x037F;
constexpr uint16_t X87PrecisionMask = 0x0300;
constexpr uint16_t X87Precision24 = 0x0000;
constexpr uint16_t X87Precision53 = 0x0200;
constexpr uint16_t X87RoundingMask = 0x0C00;
// In both words: the six exception bits (flags in the status word, masks
// in the control word); the precision (inexact) exception is the highest.
constexpr uint16_t X87ExceptionBits = 0x003F;
constexpr uint16_t X87PrecisionException = 0x0020;
// Status word: an unmasked exception is pending.
constexpr uint16_t X87ErrorSummary = 0x0080;

// Extended precision and round-to-nearest from construction to destruction.
// Afterwards the caller gets back its control word and its own exception
// flags: a flag raised in the scope (inexact, nearly always) must not stay
// pending under a caller that unmasked it, or the caller's next x87
// instruction would fault. The "memory" clobbers keep the compiler from
// moving the guarded loads and stores out of the scope.
class TExtendedPrecisionScope {
public:
    TExtendedPrecisionScope() : FCallerControl(ReadX87ControlWord()), FCallerStatus(ReadX87StatusWord())
    {
        WriteX87ControlWord(X87ExtendedNearest);
    }
    ~TExtendedPrecisionScope()
    {
        // The environment carries both words; the rest (register tags,
        // stack top, last instruction) stays as it is now.
        TEnvironment Environment;
        __asm__ volatile("fnstenv %0" : "=m"(Environment) : : "memory");
        Environment.ControlWord = FCallerControl;
        Environment.StatusWord = static_cast<uint16_t>((Environment.StatusWord & ~(X87ExceptionBits | X87ErrorSummary)) |
                                                       (FCallerStatus & (X87ExceptionBits | X87ErrorSummary)));
        __asm__ volatile("fldenv %0" : : "m"(Environment) : "memory");
    }
    TExtendedPrecisionScope(const TExtendedPrecisionScope&) = delete;
    TExtendedPrecisionScope& operator=(const TExtendedPrecisionScope&) = delete;

private:
    // The 28-byte environment of 32- and 64-bit mode.
    struct TEnvironment {
        uint16_t ControlWord;
        uint16_t Unused1;
        uint16_t StatusWord;
        uint16_t Unused2;
        uint32_t Rest[5];
    };

    uint16_t FCallerControl;
    uint16_t FCallerStatus;
};
