#pragma once

#include "app/CVezDialog.h"
#include "search/AcquaintanceRow.h"

#include <memory>
#include <vector>

class CPopupDlg;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The acquaintance search's result panel over the search page: number, name, distance,
// direction and a sketch-map cell per acquaintance found. A double tap opens the acquaintance's
// card over the middle of the panel; a tap on the sketch-map cell shows the place on the map.
class CSearchPopup : public CVezDialog {
public:
    static constexpr int TemplateId = 168;
    enum Control { IdList = 1061, IdConfirm = 1070 };
    enum Column { ColumnNumber, ColumnName, ColumnDistance, ColumnDirection, ColumnMap };
    static constexpr int ColumnCount = 5;

    CSearchPopup(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);
    ~CSearchPopup() override;

    // Fills the list with the acquaintances a search found, in their order.
    void showResults(std::vector<AcquaintanceRow> rows);
    // Opens the card of the row's acquaintance, as a double tap on the row does.
    void openRow(int row);
    // Shows the row's acquaintance on the map, as a tap on its sketch-map cell does.
    void showRowOnMap(int row);

    const std::vector<AcquaintanceRow>& rows() const { return found; }
    CPopupDlg* card() const { return popupDlg.get(); }
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void fillList();
    void closeCard();

    QTreeWidget* list = nullptr;
    QPushButton* confirm = nullptr;
    std::vector<AcquaintanceRow> found;
    std::unique_ptr<CPopupDlg> popupDlg;
};
