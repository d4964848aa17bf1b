// The job that starts the filter for the calibrated device under
// interception-tools' udevmon: a YAML file of /etc/interception/udevmon.d/.
#pragma once

#include <string>
#include <string_view>

#include "calibrate/calibration_record.h"

// Name as an ECMAScript regular expression that matches it and nothing
// else, as udevmon matches NAME (std::regex_match, the whole name): each of
// ^ $ \ . * + ? ( ) [ ] { } | behind a backslash, every byte that is not
// printable ASCII as \xHH, so that the expression is printable ASCII.
std::string RegexLiteral(std::string_view Name);

// Text as a YAML double-quoted scalar: the double quote and the backslash
// behind a backslash, control characters as \xHH; other bytes as they are.
std::string YamlQuoted(std::string_view Text);

// The chain interception -g | FilterPath ... | uinput -d for the device
// named DeviceName, with the filter's options for Record's calibration, and
// comments that say where the file goes and what to remove and stop.
std::string UdevmonJob(const TCalibrationRecord& Record, std::string_view DeviceName, std::string_view FilterPath);
