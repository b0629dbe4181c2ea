#pragma once

// Something the application installs at start-up (its dialogs, a window's settings or editor host, a hook of the
// editor) used before it was installed. A test program or a debug build stops at once, naming what is missing,
// so that no test passes on a stand-in that does nothing; a release build says so once for each `what` on the
// standard error stream and goes on with the stand-in, so that the user's map is kept and can be saved.
void ReportMissingWiring(const char* what);

// Whether ReportMissingWiring stops the program: on in a debug build, and in the test programs, whose mains
// turn it on; off in a release build.
void SetMissingWiringFatal(bool fatal);
bool MissingWiringIsFatal();
