/*
 * Redoes the golden cases with TExtended and reports where the bits come out different.
 * CheckGoldenCases goes through the table once per operation; Computed copies a case and
 * overwrites its result fields, SameFields compares the copy with the original, and a difference
 * is printed through one TReportLine, which each Write empties for the next line. The name and
 * layout tables are indexed by TGoldenOperation's numeric value, so the enum, both tables and the
 * switch in Computed have to change together.
 */
#include "tests/golden/golden_check.h"

#include "model/extended.h"

namespace Eckenrichter {

namespace {

// The entries stand in the enum's order. With one too few the array would still compile and end in
// a null pointer, which Append would then read through.
const char* const OperationNames[GoldenOperationCount] = {
    "Add",        "Subtract",   "Multiply", "Divide",   "AtLeast",  "FromInt32",
    "FromInt64",  "FromUInt64", "FromSingle", "ToSingle", "Truncate", "Round",
};

// How the table writes each field of an operation.
enum class TField : uint8_t { Absent, Value, Bits };

struct TLayout {
    TField Fields[3];
};

// Only the printing uses these rows, not the comparison. Each row has to agree with Computed on
// which result slots take SetValue and which SetBits, or a difference is printed in the wrong
// form: ToSingle has its operand in slot 0, the float's bits in slot 1 and an 80-bit value in slot
// 2.
const TLayout Layouts[GoldenOperationCount] = {
    {{TField::Value, TField::Value, TField::Value}},   // Add
    {{TField::Value, TField::Value, TField::Value}},   // Subtract
    {{TField::Value, TField::Value, TField::Value}},   // Multiply
    {{TField::Value, TField::Value, TField::Value}},   // Divide
    {{TField::Value, TField::Value, TField::Bits}},    // AtLeast
    {{TField::Bits, TField::Value, TField::Absent}},   // FromInt32
    {{TField::Bits, TField::Value, TField::Absent}},   // FromInt64
    {{TField::Bits, TField::Value, TField::Absent}},   // FromUInt64
    {{TField::Bits, TField::Value, TField::Absent}},   // FromSingle
    {{TField::Value, TField::Bits, TField::Value}},    // ToSingle
    {{TField::Value, TField::Bits, TField::Bits}},     // Truncate
    {{TField::Value, TField::Bits, TField::Bits}},     // Round
};

TExtended ValueOf(const TGoldenCase& Case, int Index)
{
    return TExtended::FromBits(Case.SignExponents[Index], Case.Values[Index]);
}

void SetValue(TGoldenCase& Case, int Index, const TExtended& Value)
{
    Case.SignExponents[Index] = Value.SignExponent();
    Case.Values[Index] = Value.Significand();
}

// Zeroes the sign and exponent too, because SameFields compares them even for a slot that holds
// plain bits.
void SetBits(TGoldenCase& Case, int Index, uint64_t Bits)
{
    Case.SignExponents[Index] = 0;
    Case.Values[Index] = Bits;
}

// The case with TExtended's results in place of the x87's.
TGoldenCase Computed(const TGoldenCase& Case)
{
    // Starting from a copy keeps the operands and an absent third slot equal to the table's, so
    // that only results can differ.
    TGoldenCase Result = Case;
    const TExtended A = ValueOf(Case, 0);
    // Slot 1 is an operand just for the four arithmetic operations and AtLeast; the conversions
    // have a result there and leave B unused.
    const TExtended B = ValueOf(Case, 1);
    switch (Case.Operation) {
    case TGoldenOperation::Add: SetValue(Result, 2, A + B); break;
    case TGoldenOperation::Subtract: SetValue(Result, 2, A - B); break;
    case TGoldenOperation::Multiply: SetValue(Result, 2, A * B); break;
    case TGoldenOperation::Divide: SetValue(Result, 2, A / B); break;
    case TGoldenOperation::AtLeast: SetBits(Result, 2, A >= B ? 1 : 0); break;
    case TGoldenOperation::FromInt32:
        // Keeps the low 32 bits and reads them as signed: 0xffffffff becomes -1 whatever the upper
        // half holds.
        SetValue(Result, 1, TExtended::FromInt32(static_cast<int32_t>(static_cast<uint32_t>(Case.Values[0]))));
        break;
    case TGoldenOperation::FromInt64:
        SetValue(Result, 1, TExtended::FromInt64(static_cast<int64_t>(Case.Values[0])));
        break;
    case TGoldenOperation::FromUInt64: SetValue(Result, 1, TExtended::FromUInt64(Case.Values[0])); break;
    case TGoldenOperation::FromSingle:
        SetValue(Result, 1, TExtended::FromSingleBits(static_cast<uint32_t>(Case.Values[0])));
        break;
    case TGoldenOperation::ToSingle:
        SetBits(Result, 1, A.ToSingleBits());
        SetValue(Result, 2, StoreSingle(A));
        break;
    case TGoldenOperation::Truncate:
        SetBits(Result, 1, static_cast<uint64_t>(A.TruncateToInt64()));
        // The step through uint32_t leaves the upper half 0: a 32-bit -1 is recorded as ffffffff,
        // while a 64-bit -1 in slot 1 has sixteen f digits.
        SetBits(Result, 2, static_cast<uint32_t>(TruncateToInt32(A)));
        break;
    case TGoldenOperation::Round:
        SetBits(Result, 1, static_cast<uint64_t>(A.RoundToInt64()));
        SetBits(Result, 2, static_cast<uint32_t>(RoundToInt32(A)));
        break;
    }
    return Result;
}

// Compares representations, not numbers: zeros of opposite sign differ, and NaNs with the same
// bits are equal.
bool SameFields(const TGoldenCase& A, const TGoldenCase& B)
{
    for (int Index = 0; Index < 3; ++Index)
        if (A.SignExponents[Index] != B.SignExponents[Index] || A.Values[Index] != B.Values[Index])
            return false;
    return true;
}

// One line of the report, written when it is complete.
class TReportLine {
public:
    void Append(const char* Text)
    {
        while (*Text != '\0')
            Put(*Text++);
    }

    // At least Digits hex digits.
    void AppendHex(uint64_t Value, int Digits)
    {
        // Starts from all 16 digits and drops leading zeros until Digits remain: 0x1a3 with Digits
        // 1 gives 1a3, 0 with Digits 4 gives 0000. Digits has to be at least 1 for a zero to show.
        int Shown = 16;
        while (Shown > Digits && (Value >> (4 * (Shown - 1))) == 0)
            --Shown;
        for (int Digit = Shown - 1; Digit >= 0; --Digit)
            Put("0123456789abcdef"[(Value >> (4 * Digit)) & 0xF]);
    }

    void AppendDecimal(uint32_t Value)
    {
        // Ten digits hold the largest uint32_t, 4294967295. They are produced last digit first and
        // so put out backwards; the do loop runs once even for 0, which prints as 0.
        char Digits[10];
        int Count = 0;
        do {
            Digits[Count++] = static_cast<char>('0' + Value % 10);
            Value /= 10;
        } while (Value != 0);
        while (Count > 0)
            Put(Digits[--Count]);
    }

    // A case as the table writes it.
    void AppendCase(const TGoldenCase& Case)
    {
        const int Operation = static_cast<int>(Case.Operation);
        Append(OperationNames[Operation]);
        for (int Index = 0; Index < 3; ++Index) {
            const TField Field = Layouts[Operation].Fields[Index];
            if (Field == TField::Absent)
                continue;
            Put(' ');
            if (Field == TField::Value) {
                AppendHex(Case.SignExponents[Index], 4);
                Put(':');
                AppendHex(Case.Values[Index], 16);
            } else {
                AppendHex(Case.Values[Index], 1);
            }
        }
    }

    void Write(TGoldenWrite Writer, void* Context)
    {
        Put('\n');
        // The text goes out with its length and no terminating NUL, and the buffer is reused right
        // after, so a writer that wants to keep the text has to copy it.
        Writer(Context, FText, FLength);
        FLength = 0;
    }

private:
    // A line longer than the buffer is cut; no line here comes near it.
    void Put(char Character)
    {
        // The longest case line, a label of 11, Subtract and three 80-bit values of 22 with their
        // spaces, takes 86 characters with its newline.
        if (FLength < sizeof FText - 1)
            FText[FLength++] = Character;
    }

    char FText[160];
    uint32_t FLength = 0;
};

// Enough to show a pattern, few enough to read.
constexpr uint32_t MostCasesShown = 20;

}  // namespace

uint32_t CheckGoldenCases(const TGoldenCase* Cases, uint32_t Count, TGoldenWrite Write, void* Context)
{
    TReportLine Line;
    uint32_t Differing = 0;
    // Operation by operation, each with its counts: no array to zero, which
    // a microcontroller without a C library could not have cleared.
    for (int Operation = 0; Operation < GoldenOperationCount; ++Operation) {
        uint32_t Checked = 0, Differ = 0;
        // Going through the whole table for each operation groups the report by operation,
        // whatever the order of the cases.
        for (uint32_t Index = 0; Index < Count; ++Index) {
            const TGoldenCase& Case = Cases[Index];
            if (static_cast<int>(Case.Operation) != Operation)
                continue;
            ++Checked;
            const TGoldenCase Result = Computed(Case);
            if (SameFields(Result, Case))
                continue;
            // The increment comes before the test, so differences past the limit are still
            // counted. The limit holds for the whole run: an early operation with 20 differences
            // leaves later ones only their count lines.
            if (++Differing <= MostCasesShown) {
                Line.Append("x87:       ");
                Line.AppendCase(Case);
                Line.Write(Write, Context);
                Line.Append("TExtended: ");
                Line.AppendCase(Result);
                Line.Write(Write, Context);
            }
            ++Differ;
        }
        Line.Append(OperationNames[Operation]);
        Line.Append(": ");
        Line.AppendDecimal(Checked);
        Line.Append(" cases, ");
        Line.AppendDecimal(Differ);
        Line.Append(" differ");
        Line.Write(Write, Context);
    }
    Line.AppendDecimal(Count);
    Line.Append(" golden cases, ");
    Line.AppendDecimal(Differing);
    Line.Append(" differ from the x87's results");
    Line.Write(Write, Context);
    return Differing;
}

}  // namespace Eckenrichter
