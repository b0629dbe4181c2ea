#pragma once

struct AppSettings;

// The help window and the elements file editor's window in the running program.

// Names the application's settings to both windows and gives every new help window the shared menu bar, its
// close command (File > Close, enabled while the help window is in front) and the plain Edit captions when it
// comes to the front.
void InstallHelpWindows(AppSettings& settings);

// The start-up part: the help window is made and shown or hidden as the last-saved copy of its start-up
// visibility says.
void SetUpHelpOnStartup(const AppSettings& settings);

// Ends both windows, if they exist, and forgets the settings (the application is going away).
void CloseHelpWindows();
