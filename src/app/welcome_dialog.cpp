/*
 * Lays out an introduction and three command link buttons, each tied to one Choice. A click
 * records its choice and accepts the dialog; the caller reads choice() afterwards and does the
 * work itself, as nothing is searched, opened or copied here. Closing the window leaves the choice
 * at None.
 */
#include "app/welcome_dialog.h"

#include <QCommandLinkButton>
#include <QLabel>
#include <QVBoxLayout>

namespace zephlin {

WelcomeDialog::WelcomeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WelcomeForm"));
    setWindowTitle(QStringLiteral("Welcome to Zephlin"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("Zephlin edits the config files of Counter-Strike 1.x, but it found no "
                       "Counter-Strike on this computer. How do you want to start?"),
        this);
    intro->setObjectName(QStringLiteral("WelcomeText"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    QCommandLinkButton* find = addChoice(
        "FindGameButton", QStringLiteral("Find Counter-Strike"),
        QStringLiteral("Look again: the game's uninstall record and your Steam libraries."),
        Choice::FindGame);
    addChoice("ChooseConfigButton", QStringLiteral("Choose a config file..."),
              QStringLiteral("Pick the config.cfg in the game's cstrike folder yourself."),
              Choice::ChooseConfig);
    addChoice("TrySampleButton", QStringLiteral("Try the sample game folder"),
              QStringLiteral("Opens a copy of a small sample game folder in Zephlin's own "
                             "folder, to look around without a game."),
              Choice::TrySample);
    setMinimumWidth(460);
    // Enter and the first focus go to the first choice, not to the last one made.
    find->setDefault(true);
    find->setFocus();
}

// Needs the dialog's layout to exist already, and appends to it, so the order of the calls is the
// order on screen. The dialog owns the button; the returned pointer is for further setup.
QCommandLinkButton* WelcomeDialog::addChoice(const char* name, const QString& caption,
                                             const QString& description, Choice choice) {
    auto* button = new QCommandLinkButton(caption, description, this);
    button->setObjectName(QLatin1String(name));
    layout()->addWidget(button);
    connect(button, &QCommandLinkButton::clicked, this, [this, choice] {
        // Set before accept(), so that whatever runs on the dialog's accepted or finished signal
        // already reads the new choice.
        m_choice = choice;
        accept();
    });
    return button;
}

}  // namespace zephlin
