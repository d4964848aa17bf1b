/* The options of the table programs, parsed and checked in one place for
 * both, the C++ table tool eckenrichter-table and the C program of
 * firmware/, so that both take the same options and refuse the same input
 * with the same words. C99 without a C library, no heap: it runs on a bare
 * microcontroller too.
 *
 * Every option takes its value as "--name value" or "--name=value"; a later
 * option overrides an earlier one, except --point, which adds a point. */
#ifndef TABLE_OPTIONS_H
#define TABLE_OPTIONS_H

#include <stdint.h>

#include "table/table_request.h"
#include "table/table_text.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Which program parses, by what it writes: the C program writes csv only,
 * to its standard output only, and reports no fit; eckenrichter-filter
 * writes no table but corrects touches, onto the screen of --screen, which
 * it needs, and takes none of a table's options (--point, --clamp, --format,
 * --device-name, --fit, --output). Each refusal begins with the program's
 * name. */
typedef enum TTableFormats { TableWritesCsv, TableWritesEveryFormat, TableCorrectsTouches } TTableFormats;

typedef enum TTableParse { TableParsedRequest, TableParsedHelp, TableParsedVersion, TableParsedRefusal } TTableParse;

enum { TableOwnValueMax = 8 };

/* An option of the program's own beside the correction's (the filter's
 * device axes): Count comma-separated integers, each within Low..High, which
 * the parse stores in Values, setting Given. */
typedef struct TTableOwnOption {
    const char* FName;
    uint32_t FCount;
    int32_t FLow;
    int32_t FHigh;
    int FGiven;
    int32_t FValues[TableOwnValueMax];
} TTableOwnOption;

/* Parses Arguments (without the program's name) into Request and checks
 * them: every value, the points against the final raw size, the format and
 * the options it takes, and the setup through EckenrichterPrepare, whose
 * prepared correction Request holds then. Returns TableParsedHelp at --help
 * or -h, TableParsedVersion at --version (with the options before either
 * checked as far as they go alone), or
 * TableParsedRefusal after writing one line to Error: "eckenrichter-table: ",
 * the user's text quoted as printable ASCII, '\n'. */
TTableParse TableParseOptions(const TTableText* Arguments, uint32_t Count, TTableFormats Formats, TTableStream Error,
                              TTableRequest* Request);

/* TableParseOptions for a program with OwnCount options of its own, Own,
 * whose Given and Values it sets; a later one overrides an earlier one. */
TTableParse TableParseProgramOptions(const TTableText* Arguments, uint32_t Count, TTableFormats Formats,
                                     TTableOwnOption* Own, uint32_t OwnCount, TTableStream Error,
                                     TTableRequest* Request);

/* The points of Arguments that TableParseOptions accepted, in their order:
 * *Cursor starts at 0; each call returns 1 and the next point, or 0 after
 * the last. */
int TableNextPoint(const TTableText* Arguments, uint32_t Count, uint32_t* Cursor, TEckenrichterPoint* Point);

#ifdef __cplusplus
}
#endif

#endif
