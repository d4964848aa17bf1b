// eckenrichter-table's argument handling over any arguments (the input split
// at NUL bytes): it succeeds with output and no error but a fit report, or
// fails with status 2, no output and exactly one line of printable ASCII on
// standard error. Its
// output holds a few MiB, as a nearly full disk would: a raw square of 32768
// has 2^30 points, which the tool stops writing at the first failed write.
// The file of --output is held in memory the same way, and must be put in
// place exactly when the run succeeds, with nothing on standard output.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/table_command.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Takes bytes until Limit, then refuses every write.
class TBoundedBuffer : public std::streambuf {
public:
    explicit TBoundedBuffer(size_t Limit) : FLimit(Limit) {}

    const std::string& Text() const { return FText; }
    bool Full() const { return FFull; }

protected:
    int_type overflow(int_type Character) override
    {
        if (traits_type::eq_int_type(Character, traits_type::eof()))
            return traits_type::not_eof(Character);
        const char Byte = traits_type::to_char_type(Character);
        return xsputn(&Byte, 1) == 1 ? Character : traits_type::eof();
    }

    std::streamsize xsputn(const char* Bytes, std::streamsize Count) override
    {
        if (FFull || FText.size() + static_cast<size_t>(Count) > FLimit) {
            FFull = true;
            return 0;
        }
        FText.append(Bytes, static_cast<size_t>(Count));
        return Count;
    }

private:
    size_t FLimit;
    std::string FText;
    bool FFull = false;
};

// The largest table that fits: --format c at a raw size of 362, 1.6 MB.
constexpr size_t OutputLimit = 8 << 20;

// What became of the one file of --output in a run.
struct TFileFate {
    bool FOpened = false;
    bool FCommitted = false;
    bool FWritten = false;
};
TFileFate FileFate;

// --output's file, in memory: the fuzzer writes no file.
class TMemoryFile : public TOutputFile {
public:
    TMemoryFile() : FBuffer(OutputLimit), FStream(&FBuffer) { FileFate.FOpened = true; }

    std::ostream& Stream() override { return FStream; }

    bool Commit(std::string& Error) override
    {
        FStream.flush();
        if (FBuffer.Full()) {
            Error = "cannot write the file: No space left on device";
            return false;
        }
        FileFate.FCommitted = true;
        FileFate.FWritten = !FBuffer.Text().empty();
        return true;
    }

private:
    TBoundedBuffer FBuffer;
    std::ostream FStream;
};

std::unique_ptr<TOutputFile> OpenMemoryFile(const std::string&, std::string&)
{
    return std::make_unique<TMemoryFile>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    std::vector<std::string_view> Arguments;
    std::string_view Rest(reinterpret_cast<const char*>(Data), Size);
    while (!Rest.empty()) {
        const size_t End = std::min(Rest.find('\0'), Rest.size());
        Arguments.push_back(Rest.substr(0, End));
        Rest.remove_prefix(std::min(End + 1, Rest.size()));
    }
    TBoundedBuffer Buffer(OutputLimit);
    std::ostream Output(&Buffer);
    std::ostringstream Error;
    FileFate = {};
    const int Status = RunTableCommand(Arguments, Output, Error, OpenMemoryFile);
    const std::string& Printed = Buffer.Text();
    const std::string Message = Error.str();
    FuzzCheck(!FileFate.FOpened || Printed.empty(), "the file of --output takes what standard output would");
    FuzzCheck(FileFate.FCommitted == (FileFate.FOpened && Status == TableSuccess),
              "the file of --output is put in place exactly when the run succeeds");
    if (Status == TableSuccess) {
        FuzzCheck(!Printed.empty() || FileFate.FWritten, "success prints");
        // Only a fit report, which the settings and --fit ask for, in lines
        // of printable ASCII.
        FuzzCheck(Message.empty() || Message.starts_with("eckenrichter-table: how far each model lies from the "),
                  "success is silent on standard error but for a fit report");
        FuzzCheck(std::all_of(Message.begin(), Message.end(),
                              [](char C) { return C == '\n' || (C >= 0x20 && C < 0x7F); }),
                  "the fit report is printable ASCII");
        return 0;
    }
    if (Status == TableOutputError) {
        if (FileFate.FOpened) {
            FuzzCheck(Message == "eckenrichter-table: cannot write the file: No space left on device\n",
                      "a full file says so");
            return 0;
        }
        FuzzCheck(Buffer.Full(), "only a full output fails");
        FuzzCheck(Message == "eckenrichter-table: cannot write the output\n", "a full output says so");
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
