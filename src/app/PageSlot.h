#pragma once

#include <QString>

class CVezDialog;

// One entry of the main dialog's page table.
struct PageSlot {
    bool created = false;
    bool shown = false;
    bool destroyOnHide = false;
    int timerPeriod = 0; // seconds; 0: one immediate Refresh instead of a timer
    QString name;        // for identification only
    int templateId = 0;
    CVezDialog* page = nullptr;
};
