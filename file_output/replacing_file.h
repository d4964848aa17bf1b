// The file of an --output option, replaced whole or not at all, as udev's and
// systemd's tools and git's lock files do it: the bytes go to a temporary file
// in the file's folder, named ".NAME.XXXXXX" so that no reader of that folder
// takes it (udev reads *.rules, the X server *.conf, udevmon *.yaml, tslib
// the file itself), and Commit syncs it to the disk and renames it over the
// file. Until then the file stays as it was, byte for byte; the temporary
// file goes with the TOutputFile, and on Linux with a SIGINT, SIGTERM or
// SIGHUP meanwhile, which then ends the program as the signal does.
//
// On Linux an existing file keeps its mode; a new one gets 0644, whatever
// the umask. A symbolic link is followed to the file it names, which is
// replaced in its own folder: the link stays a link. Anything but a regular
// file is refused. On Windows the file is replaced with MoveFileEx, which
// replaces a link itself; a folder and a read-only file are refused there,
// and a program ended by Ctrl+C leaves its temporary file.
#pragma once

#include <memory>
#include <string>

#include "file_output/output_file.h"

// Creates the temporary file; none, with one line in Error naming Path,
// where Path is not a regular file or its folder takes no file.
std::unique_ptr<TOutputFile> CreateReplacingFile(const std::string& Path, std::string& Error);
