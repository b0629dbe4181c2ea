/*
 * Starts the program through App::Run, whose result is the exit code.
 */
#include "app/app.h"

int main(int argc, char* argv[])
{
    return App::Run(argc, argv);
}
