/* LD_PRELOAD beside umockdev: fstat of an emulated event node gives the
 * node's device number. umockdev 0.17 wraps stat of the node's path but not
 * fstat of an open descriptor, which reports the pseudo-terminal behind the
 * node (major 136 and up); libinput compares that with the udev device's
 * number and refuses the device. umockdev maps each such terminal to its
 * node's number: $UMOCKDEV_DIR/dev/.ptymap/_dev_pts_N is a link to
 * "MAJOR:MINOR". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/syscall.h>
#include <unistd.h>

/* The first and last majors of Unix 98 pseudo-terminal slaves. */
enum { PtySlaveFirstMajor = 136, PtySlaveLastMajor = 143 };

/* readlink without umockdev's wrapper, which would look for the path in
 * its testbed. */
static ssize_t PlainReadlink(const char *Path, char *Target, size_t Size)
{
    const long Length = syscall(SYS_readlinkat, AT_FDCWD, Path, Target, Size - 1);
    if (Length >= 0)
        Target[Length] = '\0';
    return Length;
}

/* The emulated node's number in Device where Handle is one of umockdev's
 * terminals. */
static void AnswerForEmulatedNode(int Handle, mode_t Mode, dev_t *Device)
{
    const char *Testbed = getenv("UMOCKDEV_DIR");
    if (!Testbed || !S_ISCHR(Mode) || major(*Device) < PtySlaveFirstMajor || major(*Device) > PtySlaveLastMajor)
        return;
    char Path[64], Terminal[256], Map[4096], Number[64];
    snprintf(Path, sizeof Path, "/proc/self/fd/%d", Handle);
    if (PlainReadlink(Path, Terminal, sizeof Terminal) < 0)
        return;
    for (char *Letter = Terminal; *Letter; ++Letter)
        if (*Letter == '/')
            *Letter = '_';
    snprintf(Map, sizeof Map, "%s/dev/.ptymap/%s", Testbed, Terminal);
    unsigned Major, Minor;
    if (PlainReadlink(Map, Number, sizeof Number) < 0 || sscanf(Number, "%u:%u", &Major, &Minor) != 2)
        return;
    *Device = makedev(Major, Minor);
}

int fstat(int Handle, struct stat *Status)
{
    static int (*Real)(int, struct stat *);
    if (!Real)
        Real = (int (*)(int, struct stat *))dlsym(RTLD_NEXT, "fstat");
    const int Result = Real(Handle, Status);
    if (Result == 0)
        AnswerForEmulatedNode(Handle, Status->st_mode, &Status->st_rdev);
    return Result;
}

/* The same call under its large-file name, which 64-bit glibc exports too. */
int fstat64(int Handle, struct stat64 *Status)
{
    static int (*Real)(int, struct stat64 *);
    if (!Real)
        Real = (int (*)(int, struct stat64 *))dlsym(RTLD_NEXT, "fstat64");
    const int Result = Real(Handle, Status);
    if (Result == 0)
        AnswerForEmulatedNode(Handle, Status->st_mode, &Status->st_rdev);
    return Result;
}
