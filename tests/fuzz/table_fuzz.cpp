// eckenrichter-table's argument handling over any arguments (the input split
// at NUL bytes): it succeeds with output and no error, or fails with status 2,
// no output and exactly one line of printable ASCII on standard error.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/table_command.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    std::vector<std::string_view> Arguments;
    std::string_view Rest(reinterpret_cast<const char*>(Data), Size);
    while (!Rest.empty()) {
        const size_t End = std::min(Rest.find('\0'), Rest.size());
        Arguments.push_back(Rest.substr(0, End));
        Rest.remove_prefix(std::min(End + 1, Rest.size()));
    }
    std::ostringstream Output, Error;
    const int Status = RunTableCommand(Arguments, Output, Error);
    const std::string Printed = Output.str();
    const std::string Message = Error.str();
    if (Status == TableSuccess) {
        FuzzCheck(!Printed.empty(), "success prints");
        FuzzCheck(Message.empty(), "success is silent on standard error");
        return 0;
    }
    FuzzCheck(Status == TableUsageError, "bad arguments give status 2");
    FuzzCheck(Printed.empty(), "bad arguments print nothing");
    FuzzCheck(Message.starts_with("eckenrichter-table: "), "the error names the program");
    FuzzCheck(Message.find('\n') == Message.size() - 1, "the error is one line");
    FuzzCheck(std::all_of(Message.begin(), Message.end() - 1, [](char C) { return C >= 0x20 && C < 0x7F; }),
              "the error is printable ASCII");
    return 0;
}
