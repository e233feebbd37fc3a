#pragma once

#include "app/CVezDialog.h"
#include "directory/UnplacedContacts.h"
#include "search/AcquaintanceRow.h"
#include "search/ReferencePoint.h"

#include <QPixmap>
#include <memory>
#include <vector>

class CHListBox;
class QPushButton;
class SyncPass;

// The list view (page 1): every acquaintance with photo, name, address and distance, sorted by
// the settings' list order (0 distance, 1 name), then the contacts the sync could not place,
// with the reason, and "다시 시도" to geocode just them again. A tap opens the card (0x531).
class CVezListDlg : public CVezDialog {
public:
    // The original program has no list page; it is built here without a template of its own.
    static constexpr int TemplateId = 0;
    enum Control { IdList = 1019, IdByDistance = 1020, IdByName = 1021, IdRetry = 1022 };
    enum SortOrder { ByDistance = 0, ByName = 1 };

    CVezListDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);
    ~CVezListDlg() override;

    void setHandSetPosition(const ReferencePoint& position) { handSet = position; }
    // Reads the directory again and fills the list.
    void Refresh(int timerId) override;
    void setSortOrder(int order);
    // Geocodes the contacts that could not be placed again; the list follows when done.
    void retryUnplaced();

    // The identifiers in the list's order: the acquaintances, then the unplaced contacts.
    const std::vector<int32_t>& listedIds() const { return ids; }
    // A row's texts: name, address, then the distance or why the contact is not placed.
    const QStringList& rowTexts(int row) const { return texts[size_t(row)]; }
    CHListBox* list() const { return listBox; }
    bool isRetrying() const;

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void layOut();
    void fillList();
    void addAcquaintances(const std::vector<UnplacedContacts::Contact>& unplaced);
    void addUnplaced(const std::vector<UnplacedContacts::Contact>& unplaced);
    void addRow(int32_t id, const QString& name, const QStringList& lines);
    void showMarks();
    void openRow(int row);
    // The bold name's line, then two lines of the list's base font.
    static int nameHeight();
    static int itemHeight();

    CHListBox* listBox = nullptr;
    QPushButton* byDistance = nullptr;
    QPushButton* byName = nullptr;
    QPushButton* retry = nullptr;
    QPixmap placeholder;
    std::vector<int32_t> ids;
    std::vector<QStringList> texts;
    std::unique_ptr<SyncPass> retryPass;
    ReferencePoint handSet;
};
