#pragma once

#include "app/CVezDialog.h"

#include <QImage>
#include <QPixmap>
#include <cstdint>

class CHListBox;

// The small list of acquaintances that the map canvas places where the user tapped; picking one
// opens the acquaintance card through the canvas (0x531).
class CPopListDlg : public CVezDialog {
public:
    static constexpr int TemplateId = 180;
    static constexpr int ListId = 1018;
    static constexpr int HighResolutionItemHeight = 60;
    static constexpr int ItemHeight = 30;
    static constexpr QSize HighResolutionSize{180, 160};
    static constexpr QSize Size{90, 80};
    static constexpr QRgb OddRowColour = 0xFFFFFFC8;  // light yellow
    static constexpr QRgb EvenRowColour = 0xFF64FFFF; // light cyan

    CPopListDlg(AddressBook* addressBook, GpsReceiver* gpsReceiver, QWidget* parent = nullptr);

    // Moves the popup to the tap point (kept inside its parent) at its size and empties the list.
    void placeAt(QPoint tapPoint);
    // A row for the acquaintance: the photo (the placeholder when null), the name and a second
    // line such as the distance. The row's first element carries the identifier.
    void addAcquaintance(int32_t id, const QString& name, const QString& note = {},
                         const QImage& photo = {});
    CHListBox* list() const { return listBox; }
    // Empties the list when the popup is hidden.
    void ReleaseNearList() override;

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void selectionChanged(int row);
    int itemHeight() const;

    CHListBox* listBox = nullptr;
    QPixmap placeholder;
    QPixmap normalBackground;
    QPixmap selectedBackground;
};
