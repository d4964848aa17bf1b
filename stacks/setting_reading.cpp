#include "stacks/setting_reading.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

bool IsSpace(char Character)
{
    return Character == ' ' || Character == '\t' || Character == '\n' || Character == '\r' || Character == '\f' ||
           Character == '\v';
}

std::vector<std::string_view> Lines(std::string_view Text)
{
    std::vector<std::string_view> All;
    while (!Text.empty()) {
        const size_t End = Text.find('\n');
        All.push_back(Text.substr(0, End));
        if (End == std::string_view::npos)
            break;
        Text.remove_prefix(End + 1);
    }
    return All;
}

// Words between any of Separators, empty ones skipped.
std::vector<std::string_view> Words(std::string_view Text, std::string_view Separators)
{
    std::vector<std::string_view> All;
    size_t Start = Text.find_first_not_of(Separators);
    while (Start != std::string_view::npos) {
        const size_t End = Text.find_first_of(Separators, Start);
        All.push_back(Text.substr(Start, End - Start));
        Start = End == std::string_view::npos ? End : Text.find_first_not_of(Separators, End);
    }
    return All;
}

constexpr std::string_view Whitespace = " \t\n\r\f\v";

// The whole of Text as a number, as strtod, strtof or strtol read it where
// it must end at the text's end, within the type's range; a sign + before a
// digit or point is taken, as they take it.
template <typename TNumber>
std::optional<TNumber> WholeNumber(std::string_view Text)
{
    if (Text.size() > 1 && Text[0] == '+' && (std::isdigit(static_cast<unsigned char>(Text[1])) || Text[1] == '.'))
        Text.remove_prefix(1);
    TNumber Value{};
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Result.ec != std::errc() || Result.ptr != Text.data() + Text.size())
        return std::nullopt;
    return Value;
}

// libinput's safe_atod: digits, signs and points only, strtod of all of
// it, no range error, and a normal number or 0.
std::optional<double> LibinputNumber(std::string_view Word)
{
    for (const char Character : Word)
        if (!std::isdigit(static_cast<unsigned char>(Character)) && Character != '+' && Character != '-' &&
            Character != '.')
            return std::nullopt;
    const std::optional<double> Value = WholeNumber<double>(Word);
    if (!Value || (*Value != 0 && !std::isnormal(*Value)))
        return std::nullopt;
    return Value;
}

// libinput's parse_calibration_property: the first six words between
// spaces, each by safe_atod, stored as float.
std::optional<std::array<float, 6>> LibinputCalibration(std::string_view Property)
{
    const std::vector<std::string_view> Numbers = Words(Property, " ");
    if (Numbers.size() < 6)
        return std::nullopt;
    std::array<float, 6> Calibration{};
    for (size_t Index = 0; Index < 6; ++Index) {
        const std::optional<double> Value = LibinputNumber(Numbers[Index]);
        if (!Value)
            return std::nullopt;
        Calibration[Index] = static_cast<float>(*Value);
    }
    return Calibration;
}

// A udev rule line's keys, each with its operator and value: KEY{ATTR}OP"VALUE", separated by commas and spaces.
struct TRuleKey {
    std::string_view FKey;
    std::string_view FOperator;
    std::string_view FValue;
};

std::optional<std::vector<TRuleKey>> RuleKeys(std::string_view Line)
{
    std::vector<TRuleKey> Keys;
    size_t At = 0;
    while (true) {
        while (At < Line.size() && (IsSpace(Line[At]) || Line[At] == ','))
            ++At;
        if (At == Line.size())
            return Keys;
        const size_t KeyStart = At;
        while (At < Line.size() && Line[At] != '=' && Line[At] != '!' && Line[At] != '+' && Line[At] != '-' &&
               Line[At] != ':' && !IsSpace(Line[At]))
            ++At;
        const std::string_view Key = Line.substr(KeyStart, At - KeyStart);
        while (At < Line.size() && IsSpace(Line[At]))
            ++At;
        const size_t OperatorStart = At;
        while (At < Line.size() && Line[At] != '"' && !IsSpace(Line[At]))
            ++At;
        const std::string_view Operator = Line.substr(OperatorStart, At - OperatorStart);
        while (At < Line.size() && IsSpace(Line[At]))
            ++At;
        if (Key.empty() || Operator.empty() || At == Line.size() || Line[At] != '"')
            return std::nullopt;
        const size_t ValueEnd = Line.find('"', At + 1);
        if (ValueEnd == std::string_view::npos)
            return std::nullopt;
        Keys.push_back({Key, Operator, Line.substr(At + 1, ValueEnd - At - 1)});
        At = ValueEnd + 1;
    }
}

// udev's rules: the last line whose assignment sets the matrix counts; a
// line ending in a backslash goes on in the next.
bool ReadUdevRule(std::string_view Text, TReadSetting& Setting)
{
    std::string Joined;
    bool Found = false;
    for (const std::string_view Line : Lines(Text)) {
        if (!Line.empty() && Line.back() == '\\') {
            Joined += Line.substr(0, Line.size() - 1);
            continue;
        }
        Joined += Line;
        const std::string Whole = std::move(Joined);
        Joined.clear();
        const size_t First = Whole.find_first_not_of(Whitespace);
        if (First == std::string::npos || Whole[First] == '#')
            continue;
        const std::optional<std::vector<TRuleKey>> Keys = RuleKeys(Whole);
        if (!Keys)
            continue;
        std::optional<std::string_view> Matrix;
        std::vector<std::string> Names;
        for (const TRuleKey& Key : *Keys) {
            if (Key.FKey == "ENV{LIBINPUT_CALIBRATION_MATRIX}" && (Key.FOperator == "=" || Key.FOperator == ":="))
                Matrix = Key.FValue;
            else if (Key.FKey == "ATTRS{name}" && Key.FOperator == "==")
                Names.emplace_back(Key.FValue);
        }
        if (!Matrix)
            continue;
        Found = true;
        Setting.FNames = std::move(Names);
        Setting.FLibinput = LibinputCalibration(*Matrix);
        Setting.FRefused = Setting.FLibinput ? "" : "libinput refuses its matrix \"" + std::string(*Matrix) +
                                                        "\" (six numbers of digits, signs and points)";
    }
    return Found;
}

// A line's words as a POSIX shell splits them: '...' and "..." quote, a
// backslash escapes the next character (in double quotes only \ " $ `);
// the command ends at an unquoted ; & | or a # that begins a word.
std::vector<std::string> ShellWords(std::string_view Line)
{
    std::vector<std::string> All;
    std::optional<std::string> Word;
    for (size_t At = 0; At < Line.size(); ++At) {
        const char Character = Line[At];
        if (IsSpace(Character)) {
            if (Word)
                All.push_back(std::move(*Word));
            Word.reset();
        } else if (Character == ';' || Character == '&' || Character == '|' || (Character == '#' && !Word)) {
            break;
        } else if (Character == '\'') {
            const size_t End = Line.find('\'', At + 1);
            Word = Word.value_or("") + std::string(Line.substr(At + 1, End - At - 1));
            At = End == std::string_view::npos ? Line.size() : End;
        } else if (Character == '"') {
            std::string Quoted;
            for (++At; At < Line.size() && Line[At] != '"'; ++At) {
                if (Line[At] == '\\' && At + 1 < Line.size() &&
                    std::string_view("\\\"$`").find(Line[At + 1]) != std::string_view::npos)
                    ++At;
                Quoted += Line[At];
            }
            Word = Word.value_or("") + Quoted;
        } else if (Character == '\\' && At + 1 < Line.size()) {
            Word = Word.value_or("") + Line[++At];
        } else {
            Word = Word.value_or("") + Character;
        }
    }
    if (Word)
        All.push_back(std::move(*Word));
    return All;
}

bool IsXinput(const std::string& Word)
{
    return Word == "xinput" || (Word.size() > 7 && Word.compare(Word.size() - 7, 7, "/xinput") == 0);
}

// xinput set-prop DEVICE 'Coordinate Transformation Matrix' followed by the
// numbers, each by strtod into the float property; the X server takes the
// matrix only with nine of them. The last such command counts.
bool ReadXinputCommand(std::string_view Text, TReadSetting& Setting)
{
    bool Found = false;
    for (const std::string_view Line : Lines(Text)) {
        const std::vector<std::string> Command = ShellWords(Line);
        if (Command.size() < 4 || !IsXinput(Command[0]) || Command[1] != "set-prop" ||
            Command[3] != "Coordinate Transformation Matrix")
            continue;
        Found = true;
        const std::string& Device = Command[2];
        const bool Id = Device.find_first_not_of("0123456789") == std::string::npos;
        Setting.FNames.clear();
        if (!Id)
            Setting.FNames.push_back(Device.rfind("pointer:", 0) == 0 ? Device.substr(8) : Device);
        Setting.FXProperty.reset();
        std::array<float, 9> Property{};
        const size_t Count = Command.size() - 4;
        bool Numbers = true;
        for (size_t Index = 0; Index < Count && Numbers; ++Index) {
            const std::optional<double> Value = WholeNumber<double>(Command[4 + Index]);
            Numbers = Value.has_value();
            if (Numbers && Index < 9)
                Property[Index] = static_cast<float>(*Value);
        }
        if (!Numbers)
            Setting.FRefused = "xinput cannot read its numbers";
        else if (Count != 9)
            Setting.FRefused = "the X server takes nine numbers, not " + std::to_string(Count);
        else {
            Setting.FXProperty = Property;
            Setting.FRefused.clear();
        }
    }
    return Found;
}

// xorg.conf's words: "quoted strings" and bare words, # to the end of the
// line a comment.
std::vector<std::string_view> XorgWords(std::string_view Text)
{
    std::vector<std::string_view> All;
    size_t At = 0;
    while (At < Text.size()) {
        if (IsSpace(Text[At])) {
            ++At;
        } else if (Text[At] == '#') {
            At = Text.find('\n', At);
        } else if (Text[At] == '"') {
            const size_t End = Text.find('"', At + 1);
            All.push_back(Text.substr(At + 1, End == std::string_view::npos ? End : End - At - 1));
            At = End == std::string_view::npos ? End : End + 1;
        } else {
            const size_t Start = At;
            while (At < Text.size() && !IsSpace(Text[At]) && Text[At] != '"' && Text[At] != '#')
                ++At;
            All.push_back(Text.substr(Start, At - Start));
        }
    }
    return All;
}

// xf86nameCompare: option names ignore case, underscores and spaces.
bool SameOptionName(std::string_view A, std::string_view B)
{
    std::string Plain[2];
    for (int Index = 0; Index < 2; ++Index)
        for (const char Character : Index == 0 ? A : B)
            if (Character != '_' && Character != ' ' && Character != '\t')
                Plain[Index] += static_cast<char>(std::tolower(static_cast<unsigned char>(Character)));
    return Plain[0] == Plain[1];
}

// An InputClass or InputDevice section's MatchProduct lines and its Option
// "TransformationMatrix", whose value ApplyTransformationMatrix reads with
// sscanf's nine %f. The last section that sets it counts.
bool ReadXorgSection(std::string_view Text, TReadSetting& Setting)
{
    const std::vector<std::string_view> Tokens = XorgWords(Text);
    bool Found = false, InSection = false;
    std::vector<std::string> Names;
    std::optional<std::string_view> Matrix;
    for (size_t Index = 0; Index < Tokens.size(); ++Index) {
        const std::string_view Word = Tokens[Index];
        const bool HasValue = Index + 1 < Tokens.size();
        if (SameOptionName(Word, "Section") && HasValue) {
            InSection =
                SameOptionName(Tokens[Index + 1], "InputClass") || SameOptionName(Tokens[Index + 1], "InputDevice");
            Names.clear();
            Matrix.reset();
        } else if (SameOptionName(Word, "EndSection")) {
            if (InSection && Matrix) {
                Found = true;
                Setting.FNames = Names;
                const std::vector<std::string_view> Numbers = Words(*Matrix, Whitespace);
                std::array<float, 9> Property{};
                bool Read = Numbers.size() >= 9;
                for (size_t Number = 0; Read && Number < 9; ++Number) {
                    const std::optional<float> Value = WholeNumber<float>(Numbers[Number]);
                    Read = Value.has_value();
                    Property[Number] = Value.value_or(0);
                }
                Setting.FXProperty.reset();
                if (Read)
                    Setting.FXProperty = Property;
                Setting.FRefused = Read ? "" : "the X server finds an invalid format for the transformation matrix";
            }
            InSection = false;
        } else if (InSection && SameOptionName(Word, "MatchProduct") && HasValue) {
            Names.emplace_back(Tokens[++Index]);
        } else if (InSection && SameOptionName(Word, "Option") && Index + 2 < Tokens.size() &&
                   SameOptionName(Tokens[Index + 1], "TransformationMatrix")) {
            Matrix = Tokens[Index + 2];
            Index += 2;
        }
    }
    return Found;
}

// tslib's linear module: seven coefficients and the screen's size, each by
// fscanf's %d; a tenth number turns the screen, which the check does not
// model.
bool ReadPointercal(const std::vector<std::string_view>& Numbers, TReadSetting& Setting, std::string& Error)
{
    if (Numbers.size() != 9 && Numbers.size() != 10) {
        Error = "a pointercal holds nine numbers, a0 .. a6 and the screen's width and height, not " +
                std::to_string(Numbers.size());
        return false;
    }
    std::array<int32_t, 10> Values{};
    for (size_t Index = 0; Index < Numbers.size(); ++Index) {
        const std::optional<int32_t> Value = WholeNumber<int32_t>(Numbers[Index]);
        if (!Value) {
            Error = "the pointercal's number " + std::string(Numbers[Index]) + " passes 32 bits";
            return false;
        }
        Values[Index] = *Value;
    }
    if (Values[6] == 0) {
        Error = "the pointercal's a6 is 0, by which tslib divides";
        return false;
    }
    if (Values[7] <= 0 || Values[8] <= 0) {
        Error = "the pointercal's screen, " + std::to_string(Values[7]) + " x " + std::to_string(Values[8]) +
                ", is no screen";
        return false;
    }
    if (Values[9] != 0) {
        Error = "the pointercal turns the screen (its tenth number), which the check does not apply";
        return false;
    }
    for (size_t Index = 0; Index < 7; ++Index)
        Setting.FPointercal.FCoefficients[Index] = Values[Index];
    Setting.FPointercal.FWidth = Values[7];
    Setting.FPointercal.FHeight = Values[8];
    return true;
}

bool IsInteger(std::string_view Word)
{
    if (!Word.empty() && (Word[0] == '-' || Word[0] == '+'))
        Word.remove_prefix(1);
    return !Word.empty() && Word.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the pattern's element at At (?, [...], \x or a character) matches
// Character; Width gets its length in the pattern. [...] holds characters
// and ranges a-z, ! or ^ first for none of them; a ] right after the
// bracket is one of them; a bracket never closed is the character [.
bool ElementMatches(std::string_view Pattern, size_t At, char Character, size_t& Width)
{
    Width = 1;
    switch (Pattern[At]) {
    case '?':
        return true;
    case '\\':
        if (At + 1 == Pattern.size())
            return Character == '\\';
        Width = 2;
        return Character == Pattern[At + 1];
    case '[': {
        size_t End = At + 1;
        const bool Negated = End < Pattern.size() && (Pattern[End] == '!' || Pattern[End] == '^');
        End += Negated;
        bool InSet = false;
        for (bool Leading = true; End < Pattern.size() && (Leading || Pattern[End] != ']'); Leading = false) {
            const char Low = Pattern[End];
            char High = Low;
            if (End + 2 < Pattern.size() && Pattern[End + 1] == '-' && Pattern[End + 2] != ']') {
                High = Pattern[End + 2];
                End += 2;
            }
            InSet = InSet || (Character >= Low && Character <= High);
            ++End;
        }
        if (End == Pattern.size())
            return Character == '[';
        Width = End + 1 - At;
        return InSet != Negated;
    }
    default:
        return Character == Pattern[At];
    }
}

// fnmatch(Pattern, Name, 0), which udev's rules use: * any characters and
// the elements above. A * that fails moves on by one character, never
// back past an earlier *: time linear in the pattern times the name.
bool GlobMatches(std::string_view Pattern, std::string_view Name)
{
    size_t P = 0, N = 0;
    std::optional<size_t> StarP, StarN;
    while (N < Name.size()) {
        size_t Width = 0;
        if (P < Pattern.size() && Pattern[P] == '*') {
            StarP = ++P;
            StarN = N;
        } else if (P < Pattern.size() && ElementMatches(Pattern, P, Name[N], Width)) {
            P += Width;
            ++N;
        } else if (StarP) {
            P = *StarP;
            N = ++*StarN;
        } else {
            return false;
        }
    }
    while (P < Pattern.size() && Pattern[P] == '*')
        ++P;
    return P == Pattern.size();
}

bool NameMatches(TSettingKind Kind, std::string_view Names, std::string_view Name)
{
    switch (Kind) {
    case TSettingKind::UdevRule:
        for (const std::string_view Pattern : Words(Names, "|"))
            if (GlobMatches(Pattern, Name))
                return true;
        return false;
    case TSettingKind::XorgSection:
        for (const std::string_view Part : Words(Names, "|"))
            if (Name.find(Part) != std::string_view::npos)
                return true;
        return false;
    case TSettingKind::XinputCommand:
        return Names == Name;
    case TSettingKind::Pointercal:
        break;
    }
    return true;
}

}  // namespace

bool ReadSetting(std::string_view Text, TReadSetting& Setting, std::string& Error)
{
    // Each kind's reader looks for what its stack reads and skips what it
    // skips (comments): the section that the X server reads holds a comment
    // that names the udev rule's property.
    const std::pair<TSettingKind, bool (*)(std::string_view, TReadSetting&)> Readers[] = {
        {TSettingKind::XorgSection, ReadXorgSection},
        {TSettingKind::XinputCommand, ReadXinputCommand},
        {TSettingKind::UdevRule, ReadUdevRule},
    };
    for (const auto& [Kind, Reader] : Readers) {
        Setting = TReadSetting{Kind};
        if (Reader(Text, Setting))
            return true;
    }
    const std::vector<std::string_view> Numbers = Words(Text, Whitespace);
    bool AllIntegers = !Numbers.empty();
    for (const std::string_view Number : Numbers)
        AllIntegers = AllIntegers && IsInteger(Number);
    if (AllIntegers) {
        Setting = TReadSetting{TSettingKind::Pointercal};
        return ReadPointercal(Numbers, Setting, Error);
    }
    if (Text.find("LIBINPUT_CALIBRATION_MATRIX") != std::string_view::npos)
        Error = "no line of the udev rule sets ENV{LIBINPUT_CALIBRATION_MATRIX}=\"...\"";
    else if (Text.find("Coordinate Transformation Matrix") != std::string_view::npos)
        Error = "no line of the xinput command runs xinput set-prop DEVICE 'Coordinate Transformation Matrix' ...";
    else if (Text.find("TransformationMatrix") != std::string_view::npos)
        Error = "no InputClass section of the xorg.conf.d file sets Option \"TransformationMatrix\"";
    else
        Error = "neither a udev rule (LIBINPUT_CALIBRATION_MATRIX), an xinput command or an xorg.conf.d section "
                "(Coordinate Transformation Matrix, TransformationMatrix) nor a pointercal (nine integers)";
    return false;
}

bool SettingAppliesTo(const TReadSetting& Setting, std::string_view Name)
{
    for (const std::string& Names : Setting.FNames)
        if (!NameMatches(Setting.FKind, Names, Name))
            return false;
    return true;
}

const char* SettingKindName(TSettingKind Kind)
{
    switch (Kind) {
    case TSettingKind::UdevRule:
        return "udev rule";
    case TSettingKind::XinputCommand:
        return "xinput command";
    case TSettingKind::XorgSection:
        return "xorg.conf.d section";
    case TSettingKind::Pointercal:
        break;
    }
    return "pointercal";
}
