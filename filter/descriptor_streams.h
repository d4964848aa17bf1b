// The filter's standard input and output as byte streams: read(2) and
// write(2) on a file descriptor, unbuffered (the pipe loop writes a frame
// at a time), retried where a signal interrupts them. The descriptor stays
// open: it is the process's.
#pragma once

#include "filter/event_pipe.h"

class TDescriptorInput : public TByteInput {
public:
    explicit TDescriptorInput(int Descriptor) : FDescriptor(Descriptor) {}
    ptrdiff_t Read(std::span<char> Bytes) override;
    // errno of the read that failed.
    int Error() const { return FError; }

private:
    int FDescriptor;
    int FError = 0;
};

class TDescriptorOutput : public TByteOutput {
public:
    explicit TDescriptorOutput(int Descriptor) : FDescriptor(Descriptor) {}
    bool Write(std::span<const char> Bytes) override;
    int Error() const { return FError; }

private:
    int FDescriptor;
    int FError = 0;
};
