#pragma once

#include "app/CVezDialog.h"
#include "gps/GpsFix.h"

#include <QString>

class QLabel;
class QLineEdit;

// The page that saves the current position as an acquaintance (page 3): the position in degrees,
// minutes and seconds, its address from the reverse-geocoding service, a name to give it.
class CVezRecordDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 137;
    enum Control {
        IdTitle = 200,
        IdAddressLabel = 1026,
        IdAddress = 1023,
        IdNameLabel = 1022,
        IdName = 1025,
        IdLatitudeLabel = 1028,
        IdLatitude = 1029,
        IdLongitudeLabel = 1027,
        IdLongitude = 1024,
        IdSave = 1021,
        IdCancel = 1013,
    };

    CVezRecordDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

    // "%d도 %d분 %d초", each part truncated toward zero.
    static QString DegreesText(double degrees);
    static QString invalidPositionText();
    // In the address field when the service gave no address for the position.
    static QString noAddressText();
    // Why "저장" refuses an empty name.
    static QString nameMissingText();

    QString savedLatitudeText() const { return latitudeText; }
    QString savedLongitudeText() const { return longitudeText; }

protected:
    void OnInitDialog() override;
    // Each showing takes the position of the moment, looks up its address and clears the name.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void findAddress(const GpsFix& fix);
    void showPosition(const GpsFix& fix);
    void save();
    void cancel();
    void layOut();

    QString latitudeText;
    QString longitudeText;
    QLabel* address = nullptr;
    QLineEdit* name = nullptr;
    QLabel* latitude = nullptr;
    QLabel* longitude = nullptr;
};
