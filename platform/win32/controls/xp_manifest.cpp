#include "platform/win32/controls/xp_manifest.h"

#include <windows.h>

void TXPManifest::Loaded()
{
    // The manifest that the system reads at process start: RT_MANIFEST, id 1.
    if (FindResourceW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) == nullptr)
        throw ELayoutError(Name() + ": the program carries no application manifest");
}
