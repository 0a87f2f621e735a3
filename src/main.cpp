#include <QApplication>

#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "app/qt_settings_store.h"
#include "binds/bind_dialog.h"
#include "binds/binder_page.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zephlin"));

    zephlin::QtSettingsStore store;
    zephlin::QtDialogs dialogs;
    zephlin::Session session(store, dialogs);

    zephlin::MainWindow window(session);
    if (!window.FormCreate()) return 0;
    // The bind dialog is created here, after the main window.
    zephlin::BindForm bindForm(session, &window);
    if (auto* binder =
            qobject_cast<zephlin::BinderPage*>(window.page(zephlin::MainWindow::BinderIndex))) {
        binder->setBindForm(&bindForm);
    }
    window.show();
    window.activateWindow();
    return app.exec();
}
