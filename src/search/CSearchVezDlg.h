#pragma once

#include "app/CVezDialog.h"
#include "directory/AcquaintanceIndex.h"
#include "search/AcquaintanceSearch.h"
#include "search/ReferencePoint.h"

#include <memory>

class CSearchPopup;
class QComboBox;
class QLineEdit;

// The acquaintance search page (page 2): a name or an address, and its kind; "확인" lays the
// result panel over the page.
class CSearchVezDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 163;
    enum Control { IdText = 1044, IdKind = 1045, IdOk = 1 };

    CSearchVezDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);
    ~CSearchVezDlg() override;

    // The position the map page's user set by hand, or none; distances start from the GPS fix
    // when there is one, else from this, else from the map's centre.
    void setHandSetPosition(const ReferencePoint& position) { handSet = position; }
    const ReferencePoint& handSetPosition() const { return handSet; }
    // Validates the text and shows the result panel, as "확인" does.
    void OnOK();
    CSearchPopup* resultPanel() const { return searchPopup.get(); }
    // Passes the result panel's request to show a place on the map on to the main dialog.
    intptr_t handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    // The directory is read when the page is shown, not on every search. Each showing starts
    // at the form, its last text selected so that typing replaces it.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layOut();

    QLineEdit* searchText = nullptr;
    QComboBox* searchKind = nullptr;
    std::unique_ptr<CSearchPopup> searchPopup;
    AcquaintanceIndex acquaintances;
    AcquaintanceSearch search{acquaintances};
    ReferencePoint handSet;
};
