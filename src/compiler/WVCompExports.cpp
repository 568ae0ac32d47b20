// Placeholder entry points until the control lands.
extern "C" __attribute__((visibility("default"))) long DllCanUnloadNow() { return 1; }
