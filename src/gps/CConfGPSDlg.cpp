/*
 * Edits which serial port and speed the GPS receiver uses. OnInitDialog fills both lists from the
 * stored settings, and the mode buttons enable the lists only for direct management. save stores
 * the choice in the application settings and, in direct mode, in the GPS driver's registry
 * entries. Both buttons close the page through MsgClosePage, except after a failed save, which
 * keeps it open.
 */
#include "gps/CConfGPSDlg.h"

#include "app/AppSettings.h"
#include "app/DialogControl.h"
#include "app/PrivateMessage.h"
#include "gps/GpsReceiver.h"
#include "platform/GpsSourceSettings.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The order here is the order of the speed list, so a list index is an index into this table.
constexpr uint32_t Speeds[] = {2400, 4800, 9600, 19200, 38400, 115200};
} // namespace

CConfGPSDlg::CConfGPSDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent)
    : CVezDialog(TemplateId, parent, addressBook, gpsReceiver) {
    setObjectName(QStringLiteral("CConfGPSDlg"));
}

QStringList CConfGPSDlg::portTexts() {
    QStringList ports;
    // Port n appears as "COMn:" at list index n - 1, which is how gpsPort maps to the selection.
    for (uint32_t port = 1; port <= AppSettings::GpsPortCount; ++port)
        ports.append(QStringLiteral("COM%1:").arg(port));
    return ports;
}

QStringList CConfGPSDlg::speedTexts() {
    QStringList speeds;
    for (uint32_t speed : Speeds)
        speeds.append(QString::number(speed));
    return speeds;
}

int CConfGPSDlg::speedIndex(uint32_t baudRate) {
    // Index 0 needs no test: a rate not in the table and 2400 both give 0, while 9600 gives 2.
    for (int i = 1; i < int(std::size(Speeds)); ++i) {
        if (Speeds[i] == baudRate)
            return i;
    }
    return 0;
}

void CConfGPSDlg::OnInitDialog() {
    createControls();
    const AppSettings& settings = AppSettings::Instance();
    portList->addItems(portTexts());
    speedList->addItems(speedTexts());
    // A stored port of 0 sets index -1, which leaves nothing selected.
    portList->setCurrentIndex(int(settings.gpsPort) - 1);
    speedList->setCurrentIndex(speedIndex(settings.gpsBaudRate));
    // The page starts in the mode that leaves the service's own settings alone; the lists are
    // enabled exactly when the user manages the port.
    modeButtons->button(currentMode)->setChecked(true);
    portList->setEnabled(currentMode == ManagedDirectly);
    speedList->setEnabled(currentMode == ManagedDirectly);
    layOut();
}

void CConfGPSDlg::createControls() {
    DialogControl::sizeIndicatorsWithFont(this);
    DialogControl::addTitle(this, QStringLiteral(" GPS 설정"));
    modeButtons = new QButtonGroup(this);
    modeButtons->addButton(DialogControl::add(this, IdManagedByWindows,
                                              new QRadioButton(QStringLiteral("윈도우에서 관리"))),
                           ManagedByWindows);
    modeButtons->addButton(
        DialogControl::add(this, IdManagedDirectly, new QRadioButton(QStringLiteral("직접관리"))),
        ManagedDirectly);
    connect(modeButtons, &QButtonGroup::idClicked, this, [this](int mode) { selectMode(mode); });
    DialogControl::add(this, IdPortLabel, new QLabel(QStringLiteral("포트 설정")));
    portList = DialogControl::add(this, IdPortList, new QComboBox);
    DialogControl::add(this, IdSpeedLabel, new QLabel(QStringLiteral("전송 속도 설정 ")));
    speedList = DialogControl::add(this, IdSpeedList, new QComboBox);
    auto* saveButton = DialogControl::add(this, IdSave, new QPushButton(QStringLiteral("저장")));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    auto* cancelButton =
        DialogControl::add(this, IdCancel, new QPushButton(QStringLiteral("취소")));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

void CConfGPSDlg::selectMode(int mode) {
    currentMode = mode;
    portList->setEnabled(mode == ManagedDirectly);
    speedList->setEnabled(mode == ManagedDirectly);
}

void CConfGPSDlg::save() {
    AppSettings& settings = AppSettings::Instance();
    const int port = portList->currentIndex();
    // An empty speed selection falls back to the first speed; an empty port selection stores port
    // 0.
    const uint32_t speed = Speeds[std::max(speedList->currentIndex(), 0)];
    settings.gpsPort = uint32_t(port + 1);
    settings.gpsBaudRate = speed;
    bool saved = true;
    if (currentMode == ManagedDirectly) {
        // The receiver is closed while the driver settings are rewritten and reopened afterwards,
        // whatever the write returned.
        gpsReceiver->close();
        saved = writeServiceConfiguration(portList->currentText(), speed);
        gpsReceiver->open();
    }
    // Save comes first in the expression so the application settings are written even when the
    // driver write failed.
    saved = settings.Save() && saved;
    // A full disk keeps the page open, so the choice is not taken for stored.
    if (!saved) {
        MessageBox::show(this, QString::fromUtf8(SaveFailedText),
                         QString::fromUtf8(SaveFailedCaption));
        return;
    }
    sendMessage(parent(), MsgClosePage, 0, 0);
}

void CConfGPSDlg::cancel() {
    sendMessage(parent(), MsgClosePage, 0, 0);
}

bool CConfGPSDlg::writeServiceConfiguration(const QString& port, uint32_t speed) {
    Registry registry = Registry::load();
    const QString drivers = QLatin1String(GpsSourceSettings::DriversKey);
    const std::optional<QString> driver = registry.text(drivers, QStringLiteral("CurrentDriver"));
    // Without a current driver the write counts as done, so the settings save alone decides the
    // outcome.
    if (!driver || driver->isEmpty())
        return true; // no driver to configure: nothing to write
    // The driver's key is DriversKey with the driver's name appended directly; the port text is
    // the list's own, such as "COM3:".
    registry.setText(drivers + *driver, QStringLiteral("CommPort"), port);
    registry.setNumber(drivers + *driver, QStringLiteral("Baud"), speed);
    return registry.save();
}

void CConfGPSDlg::resizeEvent(QResizeEvent* event) {
    CVezDialog::resizeEvent(event);
    layOut();
}

void CConfGPSDlg::layOut() {
    if (portList == nullptr)
        return;
    // Rows are tenths of the height. With h = 320, each row is 32 high: the mode buttons sit at 32
    // and 64, row 3 stays empty, port and speed sit at 128 and 160, and the buttons at 224. Labels
    // and lists each take two fifths of the width.
    const int w = width();
    const int h = height();
    struct Place {
        int id;
        QRect box;
    };
    // The lists' height is the drop-down's; the closed box keeps its own height.
    const Place places[] = {
        {IdTitle, {5, 5, w, h / 10}},
        {IdManagedByWindows, {5, h / 10, w, h / 10}},
        {IdManagedDirectly, {5, 2 * h / 10, w, h / 10}},
        {IdPortLabel, {5, 4 * h / 10, 2 * w / 5, h / 10}},
        {IdPortList, {2 * w / 5 + 10, 4 * h / 10, 2 * w / 5, portList->sizeHint().height()}},
        {IdSpeedLabel, {5, 5 * h / 10, 2 * w / 5, h / 10}},
        {IdSpeedList, {2 * w / 5 + 10, 5 * h / 10, 2 * w / 5, speedList->sizeHint().height()}},
        {IdSave, {w / 8, 7 * h / 10, 2 * w / 8, h / 10}},
        {IdCancel, {5 * w / 8, 7 * h / 10, 2 * w / 8, h / 10}},
    };
    for (const Place& place : places)
        DialogControl::place(this, place.id, place.box);
}
