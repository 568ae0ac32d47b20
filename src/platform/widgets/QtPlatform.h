#pragma once

// Installs the Widgets implementations of the platform seams for the program: the Qt-dialog
// Prompter, the QFileDialog FileDialogs, the QClipboard Clipboard and the hourglass handlers of
// BusyCursor.
class QtPlatform {
public:
    static void Install();
    static void Uninstall();
};
