#include "skins/download_progress_dialog.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/qt_text.h"
#include "base/qt_widgets.h"
#include "skins/qt_http_downloader.h"
#include "skins/skin_download.h"
#include "skins/skins_texts.h"

namespace zephlin {

namespace {

QLabel* valueLabel(const char* name, QWidget* parent) {
    QLabel* label = namedLabel(QLatin1String(name), QString(), parent);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(320);
    return label;
}

ElidedLabel* elidedLabel(const char* name, QWidget* parent) {
    auto* label = new ElidedLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(320);
    return label;
}

}  // namespace

DownloadProgressDialog::DownloadProgressDialog(QtHttpDownloader& downloader, const Texts& texts,
                                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_texts(texts) {
    const auto t = [&texts](const Text& text) { return qs(texts(text)); };
    setObjectName(QStringLiteral("DownloadDialog"));
    setWindowTitle(t(texts::kProgressAction));

    m_action = namedLabel(QStringLiteral("DlgDwnload"), t(texts::kProgressAction), this);
    QFont bold = m_action->font();
    bold.setBold(true);
    m_action->setFont(bold);
    m_file = valueLabel("FileValue", this);
    // A long address or path loses its middle rather than its end, the file's name; the tooltip
    // has it all.
    m_from = elidedLabel("FromValue", this);
    m_to = elidedLabel("ToValue", this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setRange(0, 0);
    m_completed = valueLabel("CompletedValue", this);
    m_rate = valueLabel("RateValue", this);
    m_time = valueLabel("TimeValue", this);
    m_cancel = new QPushButton(t(texts::kProgressCancel), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));

    auto* form = new QFormLayout;
    form->addRow(namedLabel(QStringLiteral("DlgFileLabel"), t(texts::kProgressFile), this), m_file);
    form->addRow(namedLabel(QStringLiteral("DlgFromServerLabel"), t(texts::kProgressFrom), this),
                 m_from);
    form->addRow(namedLabel(QStringLiteral("DlgToServerLabel"), t(texts::kProgressTo), this), m_to);
    form->addRow(namedLabel(QStringLiteral("DlgProgressLabel"), t(texts::kProgressProgress), this),
                 m_bar);
    form->addRow(QString(), m_completed);
    form->addRow(namedLabel(QStringLiteral("DlgRateLabel"), t(texts::kProgressRate), this), m_rate);
    form->addRow(namedLabel(QStringLiteral("DlgTimeLabel"), t(texts::kProgressTime), this), m_time);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_action);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, &downloader, &QtHttpDownloader::cancel);
    connect(&downloader, &QtHttpDownloader::itemStarted, this,
            &DownloadProgressDialog::onItemStarted);
    connect(&downloader, &QtHttpDownloader::progress, this, &DownloadProgressDialog::onProgress);
}

void DownloadProgressDialog::reject() {
    m_cancel->click();
}

void DownloadProgressDialog::onItemStarted(int index, int count, const QString& url,
                                           const QString& target) {
    m_file->setText(
        qs(m_texts(texts::kProgressItem, {std::to_string(index + 1), std::to_string(count),
                                          ss(QFileInfo(target).fileName())})));
    m_from->setFullText(url);
    m_to->setFullText(target);
    m_bar->setRange(0, 0);  // busy until the size is known
    m_completed->clear();
    m_rate->clear();
    m_time->clear();
}

void DownloadProgressDialog::onProgress(qint64 received, qint64 total, double bytesPerSecond) {
    if (total > 0) {
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(received * 1000 / total));
        m_completed->setText(
            qs(m_texts(texts::kProgressCompletedOf,
                       {formatByteCount(received, m_texts), formatByteCount(total, m_texts)})));
        const qint64 left =
            bytesPerSecond > 0 ? qint64(double(total - received) / bytesPerSecond) : -1;
        m_time->setText(qs(formatTimeLeft(left, m_texts)));
    } else {
        m_completed->setText(
            qs(m_texts(texts::kProgressCompleted, {formatByteCount(received, m_texts)})));
        m_time->setText(qs(formatTimeLeft(-1, m_texts)));
    }
    m_rate->setText(qs(formatTransferRate(bytesPerSecond, m_texts)));
}

}  // namespace zephlin
