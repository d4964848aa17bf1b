// A folder of a test's own in the system's temporary folder, removed with
// everything in it; and whole files read and written, bytes as they are.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TScratchFolder {
public:
    // Name is the test's: each test has a folder of its own. The number makes
    // it this run's alone: the same test runs in several build trees at once,
    // and create_directory takes a name no other run holds.
    explicit TScratchFolder(const std::string& Name)
    {
        const std::filesystem::path Temporary = std::filesystem::temp_directory_path();
        for (unsigned Number = 0;; ++Number) {
            FPath = Temporary / ("eckenrichter-" + Name + "-" + std::to_string(Number));
            if (std::filesystem::create_directory(FPath))
                break;
        }
    }
    ~TScratchFolder() { std::filesystem::remove_all(FPath); }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::string PathOf(const std::string& Name) const { return (FPath / Name).string(); }

    // The names in Folder, sorted.
    static std::vector<std::string> NamesIn(const std::filesystem::path& Folder)
    {
        std::vector<std::string> Found;
        for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Folder))
            Found.push_back(Entry.path().filename().string());
        std::sort(Found.begin(), Found.end());
        return Found;
    }
    std::vector<std::string> Names() const { return NamesIn(FPath); }

private:
    std::filesystem::path FPath;
};

inline std::string FileContents(const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

inline void WriteFileContents(const std::string& Path, const std::string& Text)
{
    std::ofstream(Path, std::ios::binary) << Text;
}
