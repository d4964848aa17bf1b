// eckenrichter-filter: a touchscreen's events on standard input, the same
// events on standard output with every touch position corrected, for
// interception-tools' chain interception -g | eckenrichter-filter | uinput -d.
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "eckenrichter_version.h"
#include "filter/descriptor_streams.h"
#include "filter/filter_options.h"

namespace {

// The flush comes before the test, so that a full disk or closed output shows in the stream's
// state and in the exit status.
int Answer(const std::string& Text)
{
    std::cout << Text << std::flush;
    return std::cout ? FilterSuccess : FilterStreamFailed;
}

int Fail(const std::string& What)
{
    // Standard output carries the events, so messages go to standard error.
    std::cerr << "eckenrichter-filter: " << What << '\n';
    return FilterStreamFailed;
}

}  // namespace

int main(int argc, char** argv)
{
    // The views point into argv, which lasts as long as the program. Leaving out the program's
    // name requires argc to be at least 1.
    const std::vector<std::string_view> Arguments(argv + 1, argv + argc);
    TFilterSetup Setup;
    std::string Error;
    switch (ParseFilterOptions(Arguments, Setup, Error)) {
    case TFilterParse::Refusal:
        // Error already has the program's name and its line break, so it goes out as it is, not
        // through Fail.
        std::cerr << Error;
        return FilterBadOptions;
    case TFilterParse::Help:
        return Answer(FilterUsage());
    case TFilterParse::Version:
        return Answer("eckenrichter-filter (Eckenrichter) " ECKENRICHTER_VERSION_TEXT "\n");
    case TFilterParse::Setup:
        break;
    }
    TTouchFilter Filter(Setup);
    TDescriptorInput Input(STDIN_FILENO);
    TDescriptorOutput Output(STDOUT_FILENO);
    // Input and Output outlive the call, since the failing one is asked for its errno afterwards.
    switch (PipeEvents(Filter, Input, Output)) {
    case TPipeEnd::EndOfInput:
        return FilterSuccess;
    case TPipeEnd::InsideEvent:
        return Fail("the input ends inside an event (struct input_event, " + std::to_string(sizeof(input_event)) +
                    " bytes); nothing of it written");
    case TPipeEnd::ReadFailed:
        return Fail(std::string("cannot read standard input: ") + std::strerror(Input.Error()));
    case TPipeEnd::WriteFailed:
        return Fail(std::string("cannot write standard output: ") + std::strerror(Output.Error()));
    }
    return FilterStreamFailed;
}
