#include "file_output/descriptor_stream.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// write() as the system's C library spells it; the CRT's takes an unsigned
// count.
long WriteSome(int Descriptor, const char* Bytes, size_t Count)
{
#ifdef _WIN32
    return _write(Descriptor, Bytes, static_cast<unsigned>(std::min<size_t>(Count, 1u << 30)));
#else
    return static_cast<long>(write(Descriptor, Bytes, Count));
#endif
}

}  // namespace

// The buffer is a member, made after the stream's base: the base gets it
// once it exists.
TDescriptorStream::TDescriptorStream(int Descriptor) : std::ostream(nullptr), FBuffer(Descriptor)
{
    rdbuf(&FBuffer);
}

bool TDescriptorStream::Drain()
{
    flush();
    return FBuffer.Drain();
}

TDescriptorStream::TBuffer::TBuffer(int Descriptor) : FDescriptor(Descriptor)
{
    setp(FBlock.data(), FBlock.data() + FBlock.size());
}

bool TDescriptorStream::TBuffer::WriteOut(const char* Bytes, size_t Count)
{
    while (Count > 0 && FFailure == 0) {
        const long Written = WriteSome(FDescriptor, Bytes, Count);
        if (Written > 0) {
            Bytes += Written;
            Count -= static_cast<size_t>(Written);
        } else if (Written == 0) {
            // A write that takes nothing and names no error, as a full disk
            // may answer: never asked again.
            FFailure = ENOSPC;
        } else if (errno != EINTR) {
            FFailure = errno;
        }
    }
    return FFailure == 0;
}

bool TDescriptorStream::TBuffer::Drain()
{
    const bool Written = WriteOut(pbase(), static_cast<size_t>(pptr() - pbase()));
    setp(FBlock.data(), FBlock.data() + FBlock.size());
    return Written;
}

TDescriptorStream::TBuffer::int_type TDescriptorStream::TBuffer::overflow(int_type Character)
{
    if (!Drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(Character, traits_type::eof()))
        sputc(traits_type::to_char_type(Character));
    return traits_type::not_eof(Character);
}

int TDescriptorStream::TBuffer::sync()
{
    return Drain() ? 0 : -1;
}
