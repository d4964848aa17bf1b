/*
 * Loops over read and write until a call gets an answer other than EINTR, and for writing until
 * the whole span is out, keeping the errno of a failure for Error.
 */
#include "filter/descriptor_streams.h"

#include <cerrno>

#include <unistd.h>

ptrdiff_t TDescriptorInput::Read(std::span<char> Bytes)
{
    while (true) {
        const ssize_t Read = read(FDescriptor, Bytes.data(), Bytes.size());
        if (Read >= 0)
            return Read;
        if (errno != EINTR) {
            FError = errno;
            return -1;
        }
    }
}

bool TDescriptorOutput::Write(std::span<const char> Bytes)
{
    while (!Bytes.empty()) {
        const ssize_t Written = write(FDescriptor, Bytes.data(), Bytes.size());
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0) {
            // A write of 0 bytes sets no errno, so EIO stands for it.
            FError = Written < 0 ? errno : EIO;
            return false;
        }
        Bytes = Bytes.subspan(static_cast<size_t>(Written));
    }
    return true;
}
