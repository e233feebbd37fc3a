#pragma once

#include "app/CVezDialog.h"

#include <QStringList>
#include <cstdint>

class QButtonGroup;
class QComboBox;

// The GPS port settings page (page 8): whether the system's GPS service keeps its own port
// settings or the user picks the port and speed, which are then written into the service's
// configuration. Port and speed are kept in the settings file either way.
class CConfGPSDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 179;
    // Said when the settings or the GPS service configuration cannot be written.
    static constexpr const char* SaveFailedText = "저장실패";
    static constexpr const char* SaveFailedCaption = "ERROR";

    enum Control {
        IdTitle = 200,
        IdManagedByWindows = 1143,
        IdManagedDirectly = 1144,
        IdPortLabel = 1064,
        IdSpeedLabel = 1065,
        IdPortList = 1066,
        IdSpeedList = 1067,
        IdSave = 1021,
        IdCancel = 1013,
    };
    enum Mode { ManagedByWindows = 0, ManagedDirectly = 1 };

    CConfGPSDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

    static QStringList portTexts();
    static QStringList speedTexts();
    // The speed list's entry for a rate; 2400 and rates not in the list give the first entry.
    static int speedIndex(uint32_t baudRate);

    int mode() const { return currentMode; }

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void selectMode(int mode);
    void save();
    void cancel();
    // Writes CommPort and Baud under the current driver's key (none without a driver); false
    // when the file cannot be written.
    bool writeServiceConfiguration(const QString& port, uint32_t speed);
    void layOut();

    int currentMode = ManagedByWindows;
    QButtonGroup* modeButtons = nullptr;
    QComboBox* portList = nullptr;
    QComboBox* speedList = nullptr;
};
