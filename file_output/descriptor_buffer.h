// A stream's buffer over a file descriptor: the bytes gather in a block and
// go out with write() a block at a time. After the first failed write it
// takes nothing more, so that the file has no gap, and Failure() says why.
#pragma once

#include <array>
#include <streambuf>

class TDescriptorBuffer : public std::streambuf {
public:
    explicit TDescriptorBuffer(int Descriptor);

    // Writes out what has gathered; false once any write has failed.
    bool Drain();
    // The errno of the first failed write; 0 while none has failed.
    int Failure() const { return FFailure; }

protected:
    int_type overflow(int_type Character) override;
    int sync() override;

private:
    bool WriteOut(const char* Bytes, size_t Count);

    int FDescriptor;
    int FFailure = 0;
    std::array<char, 65536> FBlock;
};
