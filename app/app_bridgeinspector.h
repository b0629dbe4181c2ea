#pragma once

struct AppSettings;

// The bridge inspector in the running program: at start-up it is made and shown or hidden as the last-saved
// start-up visibility of entry 16 says; it goes with the application whose settings it works on.
void SetUpBridgeInspectorOnStartup(const AppSettings& settings);
void CloseBridgeInspector();
