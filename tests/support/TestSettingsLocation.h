#pragma once

#include <QString>
#include <utility>

#include "platform/SettingsLocation.h"

// Settings places of a test's or benchmark's choosing, installed for the object's lifetime: the
// user's folder and the administrator's file; an empty one is the program's own place. A place
// given as text is a test's own folder, made a path here.
class TestSettingsLocation final : public SettingsLocation {
public:
    explicit TestSettingsLocation(const QString& folder = QString(),
                                  const QString& systemFile = QString())
        : folder_(folder), systemFile_(systemFile) {}
    TestSettingsLocation(const TestSettingsLocation&) = delete;
    TestSettingsLocation& operator=(const TestSettingsLocation&) = delete;

    SystemPath Folder() const override { return folder_.IsEmpty() ? DefaultFolder() : folder_; }
    SystemPath SystemFile() const override {
        return systemFile_.IsEmpty() ? DefaultSystemFile() : systemFile_;
    }
    void SetFolder(SystemPath folder) { folder_ = std::move(folder); }
    void SetFolder(const QString& folder) { folder_ = SystemPath(folder); }
    void SetSystemFile(SystemPath path) { systemFile_ = std::move(path); }
    void SetSystemFile(const QString& path) { systemFile_ = SystemPath(path); }

private:
    SystemPath folder_;
    SystemPath systemFile_;
    ScopedService<SettingsLocation> installed_{this};
};
