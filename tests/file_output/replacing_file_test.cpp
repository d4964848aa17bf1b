/*
 * Checks an output file whose bytes go to a temporary file beside the target and take the target's
 * place only at Commit. Each test works in a scratch folder and compares the names in it as well
 * as the contents, so that a temporary file left behind is noticed. Refusals must come from
 * CreateReplacingFile itself, before there is a stream to write to. File modes and symbolic links
 * are tested outside Windows, the read-only file on Windows.
 */
#include "file_output/replacing_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

class ReplacingFile : public testing::Test {
protected:
    // The folder's name carries the running test's name, which keeps the tests of this fixture
    // apart.
    ReplacingFile() : FScratch("replacing-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
    }

    std::string PathOf(const std::string& Name) const { return FScratch.PathOf(Name); }
    std::vector<std::string> Names() const { return FScratch.Names(); }

    TScratchFolder FScratch;
    // Has to stay below FScratch: members are initialised in the order of their declaration, and
    // this one calls FScratch.
    const fs::path& FFolder = FScratch.Path();
};

// Opens Path for replacement and expects success with Error left empty. A failed EXPECT does not
// stop the test, so the pointer can be null and callers assert it before use.
std::unique_ptr<TOutputFile> Create(const std::string& Path)
{
    std::string Error;
    std::unique_ptr<TOutputFile> File = CreateReplacingFile(Path, Error);
    EXPECT_TRUE(File) << Error;
    EXPECT_EQ(Error, "");
    return File;
}

TEST_F(ReplacingFile, PutsTheBytesInPlaceOnlyAtCommit)
{
    const std::string Path = PathOf("99-touch.rules");
    WriteFileContents(Path, "old rule\n");
    std::unique_ptr<TOutputFile> File = Create(Path);
    ASSERT_TRUE(File);
    // A line of 100 kB: more than one block of the buffer, "\n" kept as it is.
    const std::string Text = std::string(100000, 'x') + "\nnew rule\r\n";
    File->Stream() << Text;
    // Without the flush the old contents could still be there merely because the new bytes sat in
    // the stream's buffer.
    File->Stream().flush();
    EXPECT_EQ(FileContents(Path), "old rule\n");
    // The temporary file beside it, under a name that no reader of *.rules
    // takes.
    const std::vector<std::string> During = Names();
    ASSERT_EQ(During.size(), 2u);
    // The temporary file is expected first, as "." sorts before "9". Its last six characters vary,
    // so only the prefix and the length are compared.
    EXPECT_EQ(During[0].rfind(".99-touch.rules.", 0), 0u) << During[0];
    EXPECT_EQ(During[0].size(), std::string(".99-touch.rules.XXXXXX").size());

    std::string Error;
    EXPECT_TRUE(File->Commit(Error)) << Error;
    EXPECT_EQ(FileContents(Path), Text);
    EXPECT_EQ(Names(), std::vector<std::string>{"99-touch.rules"});
}

TEST_F(ReplacingFile, WithoutACommitLeavesTheFileAsItWasAndNoTemporaryFile)
{
    const std::string Path = PathOf("pointercal");
    WriteFileContents(Path, "1 0 0 0 1 0 1\n");
    // One round over an existing file, one for a name not there yet. File is destroyed at the end
    // of each round without Commit, so the checks below see what its destructor leaves.
    for (const std::string& Written : {Path, PathOf("new.rules")}) {
        std::unique_ptr<TOutputFile> File = Create(Written);
        ASSERT_TRUE(File);
        File->Stream() << "never put in place\n";
    }
    EXPECT_EQ(FileContents(Path), "1 0 0 0 1 0 1\n");
    // Nor is a new file made.
    EXPECT_EQ(Names(), std::vector<std::string>{"pointercal"});
}

TEST_F(ReplacingFile, RefusesWhatItCannotReplaceBeforeWritingAnything)
{
    fs::create_directory(FFolder / "rules.d");
    struct Case {
        std::string Path;
        std::string Error;
    };
    const Case Cases[] = {
        {PathOf("rules.d"), "cannot write " + PathOf("rules.d") + ": not a regular file, which is all that --output "
                                                                   "replaces"},
        {PathOf("missing/99-touch.rules"), "cannot write " + PathOf("missing/99-touch.rules") + ": "},
#ifndef _WIN32
        {"/dev/null", "cannot write /dev/null: not a regular file, which is all that --output replaces"},
#endif
    };
    for (const Case& Case : Cases) {
        std::string Error;
        EXPECT_FALSE(CreateReplacingFile(Case.Path, Error)) << Case.Path;
        // Compares only the beginning, because the missing folder's case stops at the colon,
        // before the reason. With position 0, rfind matches nowhere but at the start.
        EXPECT_EQ(Error.rfind(Case.Error, 0), 0u) << Error;
        EXPECT_EQ(Error.find('\n'), std::string::npos) << Error;
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"rules.d"});
}

#ifdef _WIN32
TEST_F(ReplacingFile, RefusesAReadOnlyFile)
{
    const std::string Path = PathOf("table.csv");
    WriteFileContents(Path, "0,0,64,64\n");
    // All three write bits go, which is how the standard library marks a file read-only on
    // Windows.
    fs::permissions(Path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::string Error;
    EXPECT_FALSE(CreateReplacingFile(Path, Error));
    EXPECT_EQ(Error, "cannot write " + Path + ": the file is read-only");
    fs::permissions(Path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(FileContents(Path), "0,0,64,64\n");
}
#else
// The permission bits of Path, without the file type: 0100640 gives 0640. lstat does not follow
// links, so Path has to name the file itself.
mode_t ModeOf(const std::string& Path)
{
    struct stat Status;
    EXPECT_EQ(lstat(Path.c_str(), &Status), 0) << Path;
    return Status.st_mode & 07777;
}

TEST_F(ReplacingFile, KeepsTheModeOfTheFileAndGivesANewOne0644WhateverTheUmask)
{
    // Under 077 a file created with 0666 or 0644 would end up as 0600, so finding 0644 below shows
    // that the umask did not decide. The umask holds for the whole process, hence the old one is
    // kept to be put back.
    const mode_t Umask = umask(077);
    const std::string Kept = PathOf("kept.rules");
    WriteFileContents(Kept, "old\n");
    chmod(Kept.c_str(), 0640);
    const std::string Made = PathOf("made.rules");
    std::string Error;
    for (const std::string& Path : {Kept, Made}) {
        std::unique_ptr<TOutputFile> File = Create(Path);
        ASSERT_TRUE(File);
        File->Stream() << "new\n";
        EXPECT_TRUE(File->Commit(Error)) << Error;
        EXPECT_EQ(FileContents(Path), "new\n");
    }
    umask(Umask);
    EXPECT_EQ(ModeOf(Kept), 0640u);
    EXPECT_EQ(ModeOf(Made), 0644u);
}

TEST_F(ReplacingFile, FollowsSymbolicLinksAndReplacesTheFileInItsOwnFolder)
{
    fs::create_directories(FFolder / "shared" / "rules");
    const std::string Target = PathOf("shared/rules/touch.rules");
    WriteFileContents(Target, "old\n");
    chmod(Target.c_str(), 0600);
    // A relative link to a relative link, and an absolute one to a file not
    // there yet.
    fs::create_symlink("rules/touch.rules", FFolder / "shared" / "link");
    // Each link is resolved from the folder it lies in: 99-touch.rules leads to shared/link, and
    // from there rules/touch.rules means shared/rules/touch.rules. Taken from the scratch folder,
    // rules/touch.rules would not exist.
    fs::create_symlink("shared/link", FFolder / "99-touch.rules");
    fs::create_symlink(FFolder / "shared" / "rules" / "new.rules", FFolder / "new.rules");
    std::string Error;
    for (const char* Link : {"99-touch.rules", "new.rules"}) {
        std::unique_ptr<TOutputFile> File = Create(PathOf(Link));
        ASSERT_TRUE(File);
        File->Stream() << "new\n";
        EXPECT_TRUE(File->Commit(Error)) << Error;
        // A rename onto the link's own path would put a regular file there, and the contents alone
        // would not show it.
        EXPECT_TRUE(fs::is_symlink(FFolder / Link)) << Link;
        EXPECT_EQ(FileContents(PathOf(Link)), "new\n") << Link;
    }
    EXPECT_EQ(fs::read_symlink(FFolder / "99-touch.rules"), "shared/link");
    EXPECT_EQ(ModeOf(Target), 0600u);
    // Both targets lie here, the second newly made, and no temporary file remains beside them.
    EXPECT_EQ(TScratchFolder::NamesIn(FFolder / "shared" / "rules"),
              (std::vector<std::string>{"new.rules", "touch.rules"}));

    // A loop of links is refused as the kernel refuses it.
    fs::create_symlink("loop-b", FFolder / "loop-a");
    fs::create_symlink("loop-a", FFolder / "loop-b");
    EXPECT_FALSE(CreateReplacingFile(PathOf("loop-a"), Error));
    EXPECT_EQ(Error, "cannot write " + PathOf("loop-a") + ": Too many levels of symbolic links");
}
#endif

}  // namespace
