/*
 * Sends every message box through one static presenter slot. When a presenter is set it answers in
 * place of the dialog; otherwise showDialog builds and runs a modal MessageDialog and turns its
 * result into IdOk or IdCancel.
 */
#include "platform/MessageBox.h"

#include "platform/MessageDialog.h"

#include <QApplication>

int MessageBox::show(const Request& request) {
    return presenter() ? presenter()(request) : showDialog(request);
}

int MessageBox::show(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                     Buttons buttons) {
    return show(Request{parent, text, caption, icon, buttons});
}

void MessageBox::setPresenter(Presenter replacement) {
    presenter() = std::move(replacement);
}

int MessageBox::showDialog(const Request& request) {
    // Indexed by the Icon value, so this table must keep the order of that enum.
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Question, QMessageBox::Warning};
    const QString caption =
        request.caption.isEmpty() ? QApplication::applicationName() : request.caption;
    const bool withCancel = request.buttons == OkCancel;
    MessageDialog box(icons[request.icon], caption, request.text,
                      withCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                 : QDialogButtonBox::Ok,
                      request.parent);
    // Closing a box that has only "확인" answers as its one button does.
    return box.exec() == QDialog::Accepted || !withCancel ? IdOk : IdCancel;
}

MessageBox::Presenter& MessageBox::presenter() {
    // A function-local static holds the presenter; it starts empty, which selects the dialog.
    static Presenter current;
    return current;
}
