#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>

class QLabel;

// The message box as the handheld draws it: never wider than the window it belongs to (or the
// handheld's screen), its text wrapped to that width, Qt's standard buttons in the user's
// language.
class MessageDialog : public QDialog {
public:
    MessageDialog(QMessageBox::Icon icon, const QString& caption, const QString& text,
                  QDialogButtonBox::StandardButtons buttons, QWidget* parent);

    // The widest the box may be beside the given parent.
    static int widthLimit(const QWidget* parent);

    QDialogButtonBox* buttonBox() const { return buttons; }
    QLabel* textLabel() const { return label; }

private:
    void fitTo(int limit);

    QLabel* icon = nullptr;
    QLabel* label;
    QDialogButtonBox* buttons;
};
