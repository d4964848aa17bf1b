#!/bin/sh
# The project's version, as project() in CMakeLists.txt gives it.
sed -n 's/^project(Eckenrichter VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../CMakeLists.txt"
