#pragma once

#include <QString>
#include <utility>

#include "platform/SettingsLocation.h"

// Settings places of a test's or benchmark's choosing, installed for the object's lifetime: the
// user's folder and the administrator's file; an empty text is the program's own place.
class TestSettingsLocation final : public SettingsLocation {
public:
    explicit TestSettingsLocation(QString folder = QString(), QString systemFile = QString())
        : folder_(std::move(folder)), systemFile_(std::move(systemFile)) {}
    TestSettingsLocation(const TestSettingsLocation&) = delete;
    TestSettingsLocation& operator=(const TestSettingsLocation&) = delete;

    QString Folder() const override { return folder_.isEmpty() ? DefaultFolder() : folder_; }
    QString SystemFile() const override {
        return systemFile_.isEmpty() ? DefaultSystemFile() : systemFile_;
    }
    void SetFolder(const QString& folder) { folder_ = folder; }
    void SetSystemFile(const QString& path) { systemFile_ = path; }

private:
    QString folder_;
    QString systemFile_;
    ScopedService<SettingsLocation> installed_{this};
};
