#pragma once

#include "platform/SessionServices.h"
#include "platform/SystemPath.h"

// Where the settings files lie: the folder of the user's INI files and the administrator's
// file. The program's own places answer until others are installed (tests install folders of
// their own).
class SettingsLocation : public CurrentService<SettingsLocation> {
public:
    virtual ~SettingsLocation() = default;
    virtual SystemPath Folder() const = 0;
    virtual SystemPath SystemFile() const = 0;

    // <user config>/VORN-QEX (XDG_CONFIG_HOME).
    static SystemPath DefaultFolder();
    // The administrator's file: its place is fixed when the program is built (a packager's
    // choice, /etc/xdg/VORN-QEX/VORN-QEX.ini by default) and never follows the environment,
    // which the user sets.
    static SystemPath DefaultSystemFile();
};
template <>
SettingsLocation& CurrentService<SettingsLocation>::StandIn();
