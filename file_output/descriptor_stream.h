// An output stream over a file descriptor: the bytes gather in a block and
// go out with write() a block at a time. After the first failed write it
// takes nothing more, so that the file has no gap, and Failure() says why.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>

class TDescriptorStream : public std::ostream {
public:
    explicit TDescriptorStream(int Descriptor);

    // Writes out what has gathered; false once any write has failed.
    bool Drain();
    // The errno of the first failed write; 0 while none has failed.
    int Failure() const { return FBuffer.FFailure; }

private:
    class TBuffer : public std::streambuf {
    public:
        explicit TBuffer(int Descriptor);
        bool Drain();

        int FFailure = 0;

    protected:
        int_type overflow(int_type Character) override;
        int sync() override;

    private:
        bool WriteOut(const char* Bytes, size_t Count);

        int FDescriptor;
        std::array<char, 65536> FBlock;
    };

    TBuffer FBuffer;
};
