// A library that the tests of make run's failures leave out of their build
// tree, so that Wine cannot start the program that imports from it.
extern "C" __declspec(dllexport) int MissingLibraryAnswer()
{
    return 0;
}
