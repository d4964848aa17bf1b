/*
 * Scans the name once from its start and answers with the fault of the first offending character;
 * an empty name, or one with none of them, reaches the end and gives null.
 */
#include "table/xorg_name.h"

const char* TableXorgNameFault(TTableText Name)
{
    uint32_t Index = 0;
    for (; Index < Name.FLength; ++Index) {
        switch (Name.FStart[Index]) {
        case '"':
            return "holds a double quote, which ends a string of xorg.conf";
        case '\n':
        case '\r':
            return "holds a line break, which ends a string of xorg.conf";
        case '|':
            return "holds '|', which MatchProduct reads as between two names; a part of the name without it "
                   "matches too";
        default:
            break;
        }
    }
    return 0;
}
