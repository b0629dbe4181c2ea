#pragma once

// The single application object: owns the global settings and the lists that outlive a map.
class App
{
public:
    // Program entry: builds the application, runs the event loop and returns its exit code.
    static int Run(int argc, char* argv[]);
};
