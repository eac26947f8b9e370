// SPDX-License-Identifier: MIT
#include "app/tapplication.h"
#include "ui/tform1.h"

// Creates and runs the form; an exception on the way becomes the exit code, through the
// application object that outlives the try block.
int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    try {
        RequireDerivedFormResource = true;
        Application->setScaled(true);
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (...) {
        return Application->handleEntryException(std::current_exception());
    }
    return 0;
}
