#pragma once

#include "app/CVezDialog.h"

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

    QString savedLatitudeText() const { return latitudeText; }
    QString savedLongitudeText() const { return longitudeText; }

protected:
    void OnInitDialog() override;
    // The main dialog places the page each time it shows it: the position follows the fix.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void findAddress();
    void showPosition();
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
