// Plays Eckenrichter.exe in the tests of make run's failures: a program that
// Wine cannot start, since the library it imports from is left out of its
// folder. Wine names that library, and the program ends before any window.
extern "C" __declspec(dllimport) int MissingLibraryAnswer();

int main()
{
    return MissingLibraryAnswer();
}
