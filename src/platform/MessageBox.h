#pragma once

#include <QString>
#include <functional>

class QWidget;

// The platform's message box. A presenter can take the place of the modal dialog, for programs
// that run without a user (the page tour) and for tests.
class MessageBox {
public:
    enum Icon { NoIcon, Information, Question, Warning };
    enum Buttons { Ok, OkCancel };
    enum Answer { IdOk = 1, IdCancel = 2 };

    struct Request {
        QWidget* parent = nullptr;
        QString text;
        QString caption; // the application's name when empty
        Icon icon = NoIcon;
        Buttons buttons = Ok;
    };
    using Presenter = std::function<int(const Request&)>;

    static int show(const Request& request);
    static int show(QWidget* parent, const QString& text, const QString& caption = {},
                    Icon icon = NoIcon, Buttons buttons = Ok);
    // An empty presenter brings the modal dialog back.
    static void setPresenter(Presenter presenter);

private:
    static int showDialog(const Request& request);
    static Presenter& presenter();
};
