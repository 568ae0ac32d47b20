#pragma once

#include "model/DocumentAnnouncer.h"

// A test's observer of one announcer, subscribed for as long as it lives.
class AnnouncerObserver : public DocumentObserver {
public:
    explicit AnnouncerObserver(DocumentAnnouncer& announcer) : announcer_(announcer) {
        announcer_.AddObserver(this);
    }
    ~AnnouncerObserver() override { announcer_.RemoveObserver(this); }
    AnnouncerObserver(const AnnouncerObserver&) = delete;
    AnnouncerObserver& operator=(const AnnouncerObserver&) = delete;

private:
    DocumentAnnouncer& announcer_;
};
