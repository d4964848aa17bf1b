/*
 * Writes a file by filling a temporary one beside it and moving that over the target once its
 * bytes have been flushed to disk, so the old contents stay until then. CreateReplacingFile turns
 * away targets it can rule out beforehand and has Create open the temporary file. The caller then
 * writes through Stream and ends with Commit. If Commit is not reached or fails, the destructor
 * deletes the temporary file.
 */
#include "file_output/replacing_file.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <windows.h>

#include "file_output/descriptor_stream.h"

namespace {

std::string CannotWrite(const std::string& Path, const std::string& Why)
{
    return "cannot write " + Path + ": " + Why;
}

// The system's words for a Win32 error, on one line.
std::string SystemMessage(DWORD Code)
{
    char Text[512];
    DWORD Length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Code, 0, Text,
                                  sizeof Text, nullptr);
    // System messages usually end in a line break, which would split the caller's one-line error.
    // A code without a message leaves Length at 0, and its number stands in, as in "error 5".
    while (Length > 0 && (Text[Length - 1] == '\r' || Text[Length - 1] == '\n' || Text[Length - 1] == ' '))
        --Length;
    return Length > 0 ? std::string(Text, Length) : "error " + std::to_string(Code);
}

// Up to and including the last separator ('\\', '/', or a drive's ':');
// empty for the current folder.
std::string FolderOf(const std::string& Path)
{
    const size_t Separator = Path.find_last_of("\\/:");
    return Separator == std::string::npos ? std::string() : Path.substr(0, Separator + 1);
}

class TReplacingFile : public TOutputFile {
public:
    // "out/a.txt" gives the template "out/.a.txt.XXXXXX": in the target's own folder, so that the
    // final move stays a rename. FPath must be declared before FTemporary, which is built from it.
    explicit TReplacingFile(std::string Path)
        : FPath(std::move(Path)), FTemporary(FolderOf(FPath) + '.' + FPath.substr(FolderOf(FPath).size()) + ".XXXXXX")
    {
    }

    ~TReplacingFile() override
    {
        if (FDescriptor >= 0)
            _close(FDescriptor);
        if (FCreated && !FCommitted)
            _unlink(FTemporary.c_str());
    }

    bool Create(std::string& Error)
    {
        // mingw-w64's mkstemp opens the file in binary mode: the bytes stay
        // as they are, "\n" included.
        FDescriptor = mkstemp(FTemporary.data());
        // mkstemp has replaced the X's in FTemporary itself, so from here on it holds the real
        // name that Commit and the destructor use.
        if (FDescriptor < 0)
            return Fail(std::strerror(errno), Error);
        FCreated = true;
        FStream.emplace(FDescriptor);
        return true;
    }

    std::ostream& Stream() override { return *FStream; }

    bool Commit(std::string& Error) override
    {
        if (!FStream->Drain())
            return Fail(std::strerror(FStream->Failure()), Error);
        // FlushFileBuffers.
        if (_commit(FDescriptor) != 0)
            return Fail(std::strerror(errno), Error);
        // The exchange marks the descriptor as gone even when _close fails, so the destructor
        // cannot close it again. The file is closed before the move because Windows would refuse
        // to rename it while it is open here.
        if (_close(std::exchange(FDescriptor, -1)) != 0)
            return Fail(std::strerror(errno), Error);
        if (!MoveFileExA(FTemporary.c_str(), FPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return Fail(SystemMessage(GetLastError()), Error);
        FCommitted = true;
        return true;
    }

private:
    bool Fail(const std::string& Why, std::string& Error)
    {
        Error = CannotWrite(FPath, Why);
        return false;
    }

    std::string FPath;
    std::string FTemporary;
    int FDescriptor = -1;
    bool FCreated = false;
    bool FCommitted = false;
    std::optional<TDescriptorStream> FStream;
};

}  // namespace

std::unique_ptr<TOutputFile> CreateReplacingFile(const std::string& Path, std::string& Error)
{
    // Refused before anything is written: MoveFileEx would refuse it only at
    // the end.
    const DWORD Attributes = GetFileAttributesA(Path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a target that does not
    // exist yet would pass for a folder.
    if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        Error = CannotWrite(Path, "not a regular file, which is all that --output replaces");
        return nullptr;
    }
    if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_READONLY)) {
        Error = CannotWrite(Path, "the file is read-only");
        return nullptr;
    }
    auto File = std::make_unique<TReplacingFile>(Path);
    if (!File->Create(Error))
        return nullptr;
    return File;
}
