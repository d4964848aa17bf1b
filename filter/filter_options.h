// eckenrichter-filter's options: the correction's, parsed by the table
// programs' parser (table/table_options.h), and the device's axes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "filter/touch_filter.h"

enum class TFilterParse { Setup, Help, Version, Refusal };

// Arguments without the program's name; "--name value" or "--name=value", a
// later option overriding an earlier one. A refusal leaves one line in Error,
// "eckenrichter-filter: ...\n", the user's text quoted as printable ASCII.
TFilterParse ParseFilterOptions(std::span<const std::string_view> Arguments, TFilterSetup& Setup,
                                std::string& Error);

// --help's text, ending with a line break.
std::string FilterUsage();

// Exit statuses.
constexpr int FilterSuccess = 0;
// Reading or writing failed, or the input ended inside an event.
constexpr int FilterStreamFailed = 1;
constexpr int FilterBadOptions = 2;
