/* Prints the table that eckenrichter-table wrote as C (linked in beside this
 * file) line by line as the tool prints it: u,v,x,y. ELEMENT is the table's
 * element type and RAW_SIZE its raw square's side, as the declaration in
 * the file's opening comment gives them. */
#include <inttypes.h>
#include <stdio.h>

extern const ELEMENT EckenrichterTable[RAW_SIZE][RAW_SIZE][2];

int main(void)
{
    for (int U = 0; U < RAW_SIZE; ++U)
        for (int V = 0; V < RAW_SIZE; ++V)
            printf("%d,%d,%" PRId32 ",%" PRId32 "\n", U, V, (int32_t)EckenrichterTable[U][V][0],
                   (int32_t)EckenrichterTable[U][V][1]);
    return ferror(stdout) ? 1 : 0;
}
