// A recording of evemu-record in place of the device: its description and
// its events, read by libevemu.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "calibrate/events/evemu_description.h"
#include "calibrate/events/event_source.h"

class TEvemuReplay : public TEventSource {
public:
    // None, with one line in Error, for a file that cannot be opened, whose
    // description libevemu cannot read, or that has no absolute axes.
    static std::unique_ptr<TEvemuReplay> Open(const std::string& Path, std::string& Error);
    ~TEvemuReplay() override;

    const TTouchDevice& Device() const override { return FDevice; }
    TSourceStep Next(int32_t WaitMilliseconds) override;
    bool RecordTo(const std::string& Path, std::string& Error) override;

private:
    TEvemuReplay(std::string Path, std::FILE* File, TEvemuDevice Description, TTouchDevice Device);

    std::string FPath;
    std::FILE* FFile;
    TEvemuDevice FDescription;
    TTouchDevice FDevice;
    TEvemuRecorder FRecorder;
};
