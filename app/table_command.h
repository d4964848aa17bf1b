// eckenrichter-table: the correction as data. For given target corners and
// method it prints "u,v,x,y" for every probe point of the raw square, or for
// the points asked for; or the setting of a Linux input stack fitted to it,
// or a picture of it.
#pragma once

#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "file_output/replacing_file.h"

// Exit statuses.
constexpr int TableSuccess = 0;
constexpr int TableOutputError = 1;
constexpr int TableUsageError = 2;

// Opens the file of --output, or gives none with one line in Error.
using TOutputFileOpener = std::unique_ptr<TOutputFile> (*)(const std::string& Path, std::string& Error);

// Arguments without the program name. Bad input yields one line of
// printable ASCII on Error, the user's text quoted and escaped in it,
// nothing on Output and TableUsageError. A fit report, where the options
// ask for one, goes to Error once Output is written. With --output the
// same bytes go to the file that OpenFile opens instead, put in place only
// once all of them are written; Output gets nothing.
int RunTableCommand(std::span<const std::string_view> Arguments, std::ostream& Output, std::ostream& Error,
                    TOutputFileOpener OpenFile = CreateReplacingFile);
