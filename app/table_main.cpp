#include <iostream>
#include <string_view>
#include <vector>

#include "app/table_command.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The same bytes as on every other system, the fit report on standard
    // error too: "\n", not "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const std::vector<std::string_view> Arguments(argv + 1, argv + argc);
    return RunTableCommand(Arguments, std::cout, std::cerr);
}
