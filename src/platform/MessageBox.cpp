#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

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
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                  QMessageBox::Question, QMessageBox::Warning};
    const QString caption =
        request.caption.isEmpty() ? QApplication::applicationName() : request.caption;
    QMessageBox box(icons[request.icon], caption, request.text,
                    request.buttons == OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                : QMessageBox::Ok,
                    request.parent);
    return box.exec() == QMessageBox::Ok ? IdOk : IdCancel;
}

MessageBox::Presenter& MessageBox::presenter() {
    static Presenter current;
    return current;
}
