/*
 * Shows a row per model with a small picture and what the game has for it, and lets the user take
 * out the chosen skin or the last installation. A refresh reads the record and the game files
 * anew, fills m_models and builds the rows in the same order, so that a row's index leads back to
 * its model. The two actions load the record again, leave the questions and the work to the
 * functions of installed_skins, and then refresh.
 */
#include "skins/installed_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/qt_text.h"
#include "base/qt_widgets.h"
#include "base/session.h"
#include "skins/install_texts.h"
#include "skins/studio_texture.h"

namespace zephlin {

namespace {

constexpr int kPictureSize = 32;

// The model's largest picture (a weapon's own skin is larger than the hands that hold it),
// fitted into the thumbnail's square; a blank square when the file holds none that can be read,
// so that every row's text starts at the same place.
QIcon modelThumbnail(const std::string& path) {
    std::vector<ModelTexture> textures;
    // The test for no textures also guards the dereference of max_element's result below.
    if (path.empty() || !readModelTexturesOfFile(path, textures) || textures.empty()) {
        QPixmap blank(kPictureSize, kPictureSize);
        blank.fill(Qt::transparent);
        return QIcon(blank);
    }
    const auto largest = std::max_element(textures.begin(), textures.end(),
                                          [](const ModelTexture& a, const ModelTexture& b) {
                                              // Compares areas: 512 x 256 (131072) wins over 256 x
                                              // 256 (65536). Of equal ones the first is taken.
                                              return a.width * a.height < b.width * b.height;
                                          });
    // QImage uses the pixels in textures without copying them, so it must not outlive that vector.
    // The row length is given because QImage otherwise expects rows padded to 4 bytes, and these
    // are packed: 3 pixels take 9 bytes, not 12.
    const QImage image(largest->rgb.data(), largest->width, largest->height, largest->width * 3,
                       QImage::Format_RGB888);
    // The proportions are kept, so 512 x 256 becomes 32 x 16. The pixmap holds its own pixels,
    // which lets the icon outlive textures.
    return QIcon(QPixmap::fromImage(
        image.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace

InstalledPage::InstalledPage(Session& session, QWidget* parent)
    : PageWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("InstalledSheet"));

    auto* heading =
        pageHeading(QStringLiteral("InstalledHeading"), QStringLiteral("Installed skins"), this);
    auto* text = pageText(QStringLiteral("InstalledText"),
                          QStringLiteral("What the game has for each model now. Taking out a skin "
                                         "puts back exactly the files it replaced."),
                          this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("InstalledList"));
    m_list->setColumnCount(2);
    m_list->setRootIsDecorated(false);
    // Lets the view take one row's height for all of them, which holds as refreshRows gives every
    // row the same height.
    m_list->setUniformRowHeights(true);
    m_list->setIconSize(QSize(kPictureSize, kPictureSize));
    m_list->setWordWrap(true);  // a model with files from two skins names both
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_list->setColumnWidth(0, 210);

    m_undo = new QPushButton(standardIcon(QStyle::SP_ArrowBack),
                             QStringLiteral("Undo last install"), this);
    m_undo->setObjectName(QStringLiteral("UndoInstallButton"));
    m_uninstall =
        new QPushButton(standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Uninstall"), this);
    m_uninstall->setObjectName(QStringLiteral("UninstallButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_undo);
    buttons->addWidget(m_uninstall);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    // Before the page is first shown there are no rows to translate, and reading the record then
    // would be wasted; the shown signal fills the list.
    followLanguage(this, [this] {
        showColumnTitles();
        if (m_list->topLevelItemCount() > 0)
            refreshRows();
    });
    connect(this, &PageWidget::shown, this, &InstalledPage::refreshRows);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &InstalledPage::enableButtons);
    connect(m_uninstall, &QPushButton::clicked, this, &InstalledPage::uninstallChosenSkin);
    connect(m_undo, &QPushButton::clicked, this, &InstalledPage::undoLastInstall);
    // With no row and m_anyInstall still false, both buttons start out disabled.
    enableButtons();
}

void InstalledPage::showColumnTitles() {
    const Texts& t = m_session.texts();
    m_list->setHeaderLabels({qs(t(texts::kModelColumn)), qs(t(texts::kInGameColumn))});
    m_list->setAccessibleName(qs(t(texts::kInstalledListName)));
}

// Rebuilds m_models and the rows together. When the record cannot be read, loadInstallRecord has
// told the user, and the old rows and button states stay as they were.
void InstalledPage::refreshRows() {
    const auto record = loadInstallRecord(m_session.paths, m_session.dialogs);
    if (!record)
        return;
    m_anyInstall = !record->installs().empty();
    const Texts& t = m_session.texts();
    // The chosen row stays chosen across a refresh.
    const int current = m_list->indexOfTopLevelItem(m_list->currentItem());
    m_list->clear();
    // The rows below are added in this order and none is skipped; chosenModel relies on row n
    // being m_models[n].
    m_models = installedModels(m_session.paths, *record);
    for (const InstalledModel& model : m_models) {
        const QString caption = qs(t(model.caption()));
        const QString status = qs(t(model.status()));
        auto* item = new QTreeWidgetItem(m_list, {caption, status});
        item->setIcon(0, modelThumbnail(model.picture));
        // The height is the picture's 32 plus 2, so 34 pixels; the width of -1 sets none and
        // leaves that to the column.
        item->setSizeHint(0, QSize(-1, kPictureSize + 2));
        // A screen reader reads the row as one sentence: the model and what the game has.
        const QString spoken = qs(t(texts::kInstalledRowName, {ss(caption), ss(status)}));
        item->setData(0, Qt::AccessibleTextRole, spoken);
        item->setData(1, Qt::AccessibleTextRole, spoken);
        item->setToolTip(1, status);
    }
    // The choice is kept by row number, not by model. When the list has become shorter than that,
    // no row is chosen.
    if (current >= 0 && current < m_list->topLevelItemCount())
        m_list->setCurrentItem(m_list->topLevelItem(current));
    // Needed even when the selection did not change, since m_anyInstall may have.
    enableButtons();
}

// The result points into m_models and is valid until the next refreshRows.
const InstalledModel* InstalledPage::chosenModel() const {
    QTreeWidgetItem* item = m_list->currentItem();
    const int row = m_list->indexOfTopLevelItem(item);
    // In Qt the current item need not be selected, so both are asked for. Without a current item
    // the row is -1.
    if (!item || !item->isSelected() || row < 0 || size_t(row) >= m_models.size())
        return nullptr;
    return &m_models[size_t(row)];
}

void InstalledPage::enableButtons() {
    const InstalledModel* model = chosenModel();
    // A model with its default files, or with files that were merely changed outside, has no
    // holder and so nothing to uninstall.
    m_uninstall->setEnabled(model && !model->holders.empty());
    m_undo->setEnabled(m_anyInstall);
}

void InstalledPage::uninstallChosenSkin() {
    const InstalledModel* model = chosenModel();
    if (!model)
        return;
    // The id is copied out of the model, so nothing below depends on the rows.
    const auto id = chooseSkinToTakeOut(*model, m_session.dialogs);
    if (!id)
        return;
    // Loaded again because the rows may be older than the record. An id that has left it since
    // makes uninstallSkin return false without a change.
    if (auto record = loadInstallRecord(m_session.paths, m_session.dialogs))
        uninstallSkin(*record, *id, m_session.dialogs);
    // Done after a cancel or a failure too: uninstallSkin may already have taken out later
    // installations before it stopped.
    refreshRows();
}

void InstalledPage::undoLastInstall() {
    // The qualification is needed, as the member function of the same name hides the free one.
    if (auto record = loadInstallRecord(m_session.paths, m_session.dialogs))
        zephlin::undoLastInstall(*record, m_session.dialogs);
    refreshRows();
}

}  // namespace zephlin
