#pragma once

#include "app/CVezDialog.h"

#include <QString>

class QLabel;

// The GPS information page (page 9): coordinates, battery and satellites, rebuilt on every tick
// of the page timer (every second while shown).
class CGPSInfoDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 177;
    enum Control { IdTitle = 200, IdInformation = 1060 };
    static constexpr int TitleTop = 25;
    static constexpr int InformationTop = 75;
    static constexpr int Indent = 5; // keeps the text off the screen's edge

    CGPSInfoDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

    void Refresh(int timerId) override;
    // Where the battery is read from (the kernel's power supply class unless a test says else).
    void setPowerSupplyRoot(const QString& root) { powerSupplyRoot = root; }

protected:
    void OnInitDialog() override;
    // Filled at once, so the page is not blank until the timer's first tick.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QString powerSupplyRoot;
    QLabel* title = nullptr;
    QLabel* information = nullptr;
};
