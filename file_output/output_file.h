// A file that a program writes whole or not at all: its bytes go to Stream(),
// and only Commit() puts them in place. Whatever happens before, the file
// stays as it was.
#pragma once

#include <ostream>
#include <string>

class TOutputFile {
public:
    // Without a successful Commit, leaves no trace.
    virtual ~TOutputFile() = default;

    // Where the bytes go; a failed write shows at Commit.
    virtual std::ostream& Stream() = 0;

    // Puts everything written in place, once; false with one line in Error
    // (without the program's name or a line break) where any step failed,
    // the file then as it was.
    virtual bool Commit(std::string& Error) = 0;
};
