// Entry point of the qmsave program; the work is in tools/save/QmSave.cpp.
#include "tools/ToolMessages.h"
#include "tools/save/QmSave.h"

int main(int argc, char** argv) { return RunToolProgram(argc, argv, RunQmSave); }
