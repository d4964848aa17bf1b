#include "file_output/replacing_file.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_output/descriptor_stream.h"
#include "file_output/signal_removal.h"

namespace {

// As many symbolic links as Linux follows in one path before ELOOP.
constexpr int LinksFollowedMax = 40;
constexpr mode_t NewFileMode = 0644;

std::string CannotWrite(const std::string& Path, int Error)
{
    return "cannot write " + Path + ": " + std::strerror(Error);
}

// Up to and including the last '/'; empty for the current folder.
std::string FolderOf(const std::string& Path)
{
    const size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}

std::string NameOf(const std::string& Path)
{
    return Path.substr(FolderOf(Path).size());
}

// The file that the calibrator or the table tool replaces: where every
// symbolic link leads, and its mode where it exists.
struct TReplacedFile {
    std::string FPath;
    std::optional<mode_t> FMode;
};

// The file Path names, its symbolic links followed as the kernel follows
// them; none, with one line in Error, where that is not a regular file.
std::optional<TReplacedFile> ReplacedFileOf(const std::string& Path, std::string& Error)
{
    std::string Current = Path;
    for (int Links = 0; Links <= LinksFollowedMax; ++Links) {
        struct stat Status;
        if (lstat(Current.c_str(), &Status) != 0) {
            if (errno == ENOENT)
                return TReplacedFile{Current, std::nullopt};
            Error = CannotWrite(Path, errno);
            return std::nullopt;
        }
        if (S_ISREG(Status.st_mode))
            return TReplacedFile{Current, Status.st_mode & 07777};
        if (!S_ISLNK(Status.st_mode)) {
            Error = "cannot write " + Path + ": not a regular file, which is all that --output replaces";
            return std::nullopt;
        }
        // One byte more than the link's length, to see that nothing was cut
        // off; some file systems give no length.
        std::string Link(static_cast<size_t>(Status.st_size > 0 ? Status.st_size + 1 : 4096), '\0');
        const ssize_t Length = readlink(Current.c_str(), Link.data(), Link.size());
        if (Length < 0 || static_cast<size_t>(Length) == Link.size()) {
            Error = CannotWrite(Path, Length < 0 ? errno : ENAMETOOLONG);
            return std::nullopt;
        }
        Link.resize(static_cast<size_t>(Length));
        Current = !Link.empty() && Link.front() == '/' ? Link : FolderOf(Current) + Link;
    }
    Error = CannotWrite(Path, ELOOP);
    return std::nullopt;
}

class TReplacingFile : public TOutputFile {
public:
    // Path as the user named it, for the messages; the file it replaces.
    TReplacingFile(std::string Path, TReplacedFile Replaced)
        : FPath(std::move(Path)), FReplaced(std::move(Replaced)),
          FTemporary(FolderOf(FReplaced.FPath) + '.' + NameOf(FReplaced.FPath) + ".XXXXXX")
    {
    }

    ~TReplacingFile() override
    {
        if (FDescriptor >= 0)
            close(FDescriptor);
        if (FCreated && !FCommitted)
            unlink(FTemporary.c_str());
    }

    bool Create(std::string& Error)
    {
        FDescriptor = mkostemp(FTemporary.data(), O_CLOEXEC);
        if (FDescriptor < 0)
            return Fail(errno, Error);
        FCreated = true;
        FRemoval.Arm(FTemporary.c_str());
        // mkstemp gives 0600; fchmod is not masked by the umask.
        if (fchmod(FDescriptor, FReplaced.FMode.value_or(NewFileMode)) != 0)
            return Fail(errno, Error);
        FStream.emplace(FDescriptor);
        return true;
    }

    std::ostream& Stream() override { return *FStream; }

    bool Commit(std::string& Error) override
    {
        if (!FStream->Drain())
            return Fail(FStream->Failure(), Error);
        // A full disk may show only here, or at close (NFS).
        if (fsync(FDescriptor) != 0)
            return Fail(errno, Error);
        if (close(std::exchange(FDescriptor, -1)) != 0)
            return Fail(errno, Error);
        if (rename(FTemporary.c_str(), FReplaced.FPath.c_str()) != 0)
            return Fail(errno, Error);
        FCommitted = true;
        FRemoval.Disarm();
        SyncFolder();
        return true;
    }

private:
    bool Fail(int Code, std::string& Error)
    {
        Error = CannotWrite(FPath, Code);
        return false;
    }

    // The rename reaches the disk with the folder. A failure here is not
    // reported: the file is whole either way, the old one or the new one.
    void SyncFolder() const
    {
        const std::string Folder = FolderOf(FReplaced.FPath);
        const int Descriptor = open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (Descriptor >= 0) {
            fsync(Descriptor);
            close(Descriptor);
        }
    }

    std::string FPath;
    TReplacedFile FReplaced;
    // mkostemp's template, then the temporary file's name: armed for the
    // signal handler, it stays where it is in memory.
    std::string FTemporary;
    int FDescriptor = -1;
    bool FCreated = false;
    bool FCommitted = false;
    TSignalRemoval FRemoval;
    std::optional<TDescriptorStream> FStream;
};

}  // namespace

std::unique_ptr<TOutputFile> CreateReplacingFile(const std::string& Path, std::string& Error)
{
    std::optional<TReplacedFile> Replaced = ReplacedFileOf(Path, Error);
    if (!Replaced)
        return nullptr;
    auto File = std::make_unique<TReplacingFile>(Path, std::move(*Replaced));
    if (!File->Create(Error))
        return nullptr;
    return File;
}
