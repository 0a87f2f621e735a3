#include "skins/downloaded_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/qt_text.h"
#include "base/qt_widgets.h"
#include "base/qt_work_progress.h"
#include "base/session.h"
#include "skins/downloaded_skins.h"
#include "skins/skin_transfers.h"
#include "skins/skins_texts.h"
#include "skins/zip_archive.h"
#include "util/file_io.h"

namespace zephlin {

DownloadedPage::DownloadedPage(Session& session, QWidget* parent)
    : PageWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("InstallSheet"));

    auto* heading = pageHeading(QStringLiteral("InstallSheetHeading"),
                                QStringLiteral("Downloaded skins"), this);
    auto* text = pageText(QStringLiteral("InstallSheetText"),
                          QStringLiteral("Here are all downloaded skins, you can install some of "
                                         "them. All downloaded skins can be installed anytime. And "
                                         "don't forget to backup your skins."),
                          this);
    auto* listCaption = namedLabel(QStringLiteral("DownloadedSkinsCaption"),
                                   QStringLiteral("Downloaded skins:"), this);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("DownloadedSkins"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAccessibleName(QStringLiteral("Downloaded skins"));
    listCaption->setBuddy(m_list);

    m_install = new QPushButton(QStringLiteral("Install"), this);
    m_install->setObjectName(QStringLiteral("Button3"));
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_delete->setObjectName(QStringLiteral("Button5"));

    auto* viewerCaption =
        namedLabel(QStringLiteral("ViewerCaption"), QStringLiteral("Viewer"), this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("ViewerFrame"));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    m_viewer = new QLabel(frame);
    m_viewer->setObjectName(QStringLiteral("ViewerImage"));
    // The picture is drawn at its own size from the top-left corner and clipped to the viewer.
    m_viewer->setFixedSize(258, 104);
    m_viewer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_viewer->setAccessibleName(QStringLiteral("Preview of the chosen skin"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(m_viewer);
    frame->setFixedSize(frame->sizeHint());

    auto* troubles = namedLabel(QStringLiteral("SkinTroublesHeading"),
                                QStringLiteral("If you have ingame skin troubles:"), this);
    QFont bold = troubles->font();
    bold.setBold(true);
    troubles->setFont(bold);
    auto* hint = pageText(
        QStringLiteral("SkinTroublesHint"),
        QStringLiteral("If you have ingame skin troubles like no skin displayed, or Counter-Strike "
                       "cannot open skin, and give you an error message like 'Server if enforcing "
                       "for..', please press F1 (Help) and open FAQ section. There you can find a "
                       "fix for this problem."),
        this);
    // A direct way to the FAQ item, for those who would rather click than press F1.
    auto* faq = new QLabel(
        QStringLiteral("<a href=\"#%1\">Open the FAQ about this problem</a>").arg(faqTopic()),
        this);
    faq->setObjectName(QStringLiteral("FaqLink"));
    faq->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    faq->setFocusPolicy(Qt::StrongFocus);
    faq->setAccessibleName(QStringLiteral("Open the FAQ about this problem"));
    connect(faq, &QLabel::linkActivated, this, [this] { emit helpRequested(faqTopic()); });
    // Screen-reader names in the chosen language.
    followLanguage(this, [this, faq] {
        const Texts& t = m_session.texts();
        m_list->setAccessibleName(qs(t(texts::kDownloadedName)));
        m_viewer->setAccessibleName(qs(t(texts::kViewerName)));
        faq->setAccessibleName(qs(t(texts::kFaqName)));
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_install);
    buttons->addWidget(m_delete);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(listCaption);
    left->addWidget(m_list, 1);
    left->addLayout(buttons);

    auto* right = new QVBoxLayout;
    right->addWidget(viewerCaption);
    right->addWidget(frame);
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addLayout(columns, 1);
    layout->addSpacing(8);
    layout->addWidget(troubles);
    layout->addWidget(hint);
    layout->addWidget(faq);

    connect(this, &PageWidget::shown, this, &DownloadedPage::refreshList);
    // A click or the arrow keys choose an entry; the entry counts as chosen once it is selected.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &DownloadedPage::showSelectedPreview);
    connect(m_install, &QPushButton::clicked, this, &DownloadedPage::installSelectedSkin);
    connect(m_delete, &QPushButton::clicked, this, &DownloadedPage::deleteSelectedSkin);
}

QString DownloadedPage::faqTopic() {
    return QStringLiteral("faq_enforcing");
}

QString DownloadedPage::chosen() const {
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void DownloadedPage::refreshList() {
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const auto& name : listDownloadedSkins(m_session.paths)) m_list->addItem(qs(name));
        if (m_list->count() > 0)
            m_list->setCurrentRow(0);
    }
    if (m_list->count() > 0)
        showSelectedPreview();
}

void DownloadedPage::showSelectedPreview() {
    const QString name = chosen();
    if (name.isEmpty())
        return;
    std::string bytes;
    Message error;
    if (!readDownloadedPreview(m_session.paths, ss(name), bytes, error)) {
        m_session.dialogs.error(error);
        return;
    }
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()))) {
        m_session.dialogs.error(texts::kPictureDamaged,
                                {downloadedPreviewFile(m_session.paths, ss(name))});
        return;
    }
    m_viewer->setPixmap(QPixmap::fromImage(picture));
}

void DownloadedPage::installSelectedSkin() {
    const QString name = chosen();
    if (name.isEmpty())
        return;
    const Texts& t = m_session.texts();
    InstallSteps steps;
    steps.plan = [](const std::string& archive, const std::string& gameDir) {
        return planInstall(archive, gameDir);
    };
    steps.unpack = [](const InstallPlan& plan, const WorkControl& control,
                      InstallJournal* journal) { return runInstall(plan, control, journal); };
    steps.runWithProgress = [this, &t, &name](const std::function<void(const WorkControl&)>& work) {
        runWithProgress(window(), qs(t(texts::kInstallingTitle)),
                        qs(t(texts::kInstallingLabel, {ss(name)})), t, work);
    };
    installDownloadedSkin(m_session, ss(name), steps);
}

void DownloadedPage::deleteSelectedSkin() {
    const QString name = chosen();
    if (name.isEmpty())
        return;
    const auto failures = deleteDownloadedSkin(m_session.paths, ss(name));
    {
        const QSignalBlocker quiet(m_list);
        // An archive that could not be deleted is still there, so it stays listed.
        if (!fileExists(downloadedArchiveFile(m_session.paths, ss(name))))
            delete m_list->takeItem(m_list->currentRow());
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    }
    m_viewer->clear();
    if (!failures.empty()) {
        m_session.dialogs.report(Message(texts::kNotDeletedCount, {failures.size(), ss(name)}),
                                 {failures.begin(), failures.end()});
    }
}

}  // namespace zephlin
