// eckenrichter-table: the correction as data. For given target corners and
// method it prints "u,v,x,y" for every probe point of the raw square, or for
// the points asked for; or the setting of a Linux input stack fitted to it,
// or a picture of it.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

// Exit statuses.
constexpr int TableSuccess = 0;
constexpr int TableOutputError = 1;
constexpr int TableUsageError = 2;

// Arguments without the program name. Bad input yields one line of
// printable ASCII on Error, the user's text quoted and escaped in it,
// nothing on Output and TableUsageError. A fit report, where the options
// ask for one, goes to Error once Output is written.
int RunTableCommand(std::span<const std::string_view> Arguments, std::ostream& Output, std::ostream& Error);
