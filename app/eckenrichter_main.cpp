// The program entry of Eckenrichter.exe.
#include <windows.h>

#include <exception>

#include "app/main.h"
#include "platform/win32/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        Application->Initialize();
        Application->SetTitle("Eckenrichter");
        Application->CreateForm(Form1);
        Application->Run();
    } catch (...) {
        // A window that cannot be built from its layout: the program
        // cannot start.
        Application->ShowException(std::current_exception());
        return 1;
    }
    return 0;
}
