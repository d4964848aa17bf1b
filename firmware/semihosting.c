#include "semihosting.h"

enum {
    OperationOpen = 0x01,
    OperationWrite = 0x05,
    OperationCommandLine = 0x15,
    OperationExitExtended = 0x20,
    /* ":tt" opened for writing is standard output, for appending standard error. */
    OpenModeWrite = 4,
    OpenModeAppend = 8,
    /* ADP_Stopped_ApplicationExit: the exit that carries a status. */
    StoppedApplicationExit = 0x20026
};

/* The debugger takes the operation in r0 and the address of its argument
 * block in r1, and answers in r0. */
static int32_t SemihostingCall(uint32_t Operation, void* Arguments)
{
    register uint32_t Result __asm__("r0") = Operation;
    register void* Block __asm__("r1") = Arguments;
    __asm__ volatile("bkpt 0xab" : "+r"(Result) : "r"(Block) : "memory");
    return (int32_t)Result;
}

int32_t SemihostingCommandLine(char* Buffer, uint32_t Size)
{
    uint32_t Block[2];
    Block[0] = (uint32_t)Buffer;
    Block[1] = Size;
    if (SemihostingCall(OperationCommandLine, Block) != 0)
        return -1;
    return (int32_t)Block[1];
}

static int32_t OpenConsole(uint32_t Mode)
{
    static const char Console[] = ":tt";
    uint32_t Block[3];
    Block[0] = (uint32_t)Console;
    Block[1] = Mode;
    Block[2] = sizeof Console - 1;
    return SemihostingCall(OperationOpen, Block);
}

int32_t SemihostingStandardOutput(void)
{
    return OpenConsole(OpenModeWrite);
}

int32_t SemihostingStandardError(void)
{
    return OpenConsole(OpenModeAppend);
}

int SemihostingWrite(int32_t Handle, const char* Bytes, uint32_t Length)
{
    uint32_t Block[3];
    Block[0] = (uint32_t)Handle;
    Block[1] = (uint32_t)Bytes;
    Block[2] = Length;
    /* The answer is the number of bytes not written. */
    return SemihostingCall(OperationWrite, Block) == 0;
}

void SemihostingExit(int Status)
{
    uint32_t Block[2];
    Block[0] = StoppedApplicationExit;
    Block[1] = (uint32_t)Status;
    SemihostingCall(OperationExitExtended, Block);
    /* A debugger that carries on has nothing left to run. */
    for (;;)
        ;
}
