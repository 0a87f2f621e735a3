#include "base/nav_bar_widget.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/qt_colors.h"

namespace zephlin {

namespace {

// The bar's own look is painted here rather than given as style sheets: a style sheet makes Qt
// parse it and re-style each button through a second style, which the bar would pay for at every
// start, before the window first shows.

const QColor kHeaderTop(0xee, 0xf1, 0xf4);
const QColor kHeaderBottom(0xc9, 0xd1, 0xda);
const QColor kHeaderBorder(0x3b, 0x47, 0x54);
const QColor kHeaderText(0x24, 0x30, 0x3c);
constexpr int kHeaderPadding = 6;  // left of the caption
constexpr int kButtonPadding = 4;  // around a button's picture and caption

bool isVowel(QChar c) {
    // The letter without its accents: é is e, å is a.
    const QString base = QString(c.toLower()).normalized(QString::NormalizationForm_D);
    static const QString vowels = QStringLiteral("aeiouyæøœаеёиоуыэюя");
    return !base.isEmpty() && vowels.contains(base.at(0));
}

// Where a word too wide for its line breaks, given the longest start that fits with its hyphen.
// The break goes before a consonant that opens a syllable, as these languages hyphenate:
// between two consonants first ("Secon-daires", "Uitrus-ting"), else after a vowel
// ("Équipe-ment", "Снаряже-ние"); a word with neither breaks at the last letter that fits.
int hyphenationPoint(const QString& word, int fits) {
    const auto opens = [&word](int cut) {
        // Never a line that starts with a sign that only follows a consonant.
        static const QString neverFirst = QStringLiteral("ьъй");
        return cut >= 2 && cut + 1 < word.size() && word[cut].isLetter() && !isVowel(word[cut]) &&
               !neverFirst.contains(word[cut].toLower()) && isVowel(word[cut + 1]);
    };
    const auto vowelBefore = [&word](int cut) {
        for (int i = 0; i < cut; ++i)
            if (isVowel(word[i]))
                return true;
        return false;
    };
    for (const bool afterConsonant : {true, false}) {
        for (int cut = fits; cut >= 2; --cut) {
            if (opens(cut) && vowelBefore(cut) && (isVowel(word[cut - 1]) != afterConsonant) &&
                word[cut - 1].isLetter())
                return cut;
        }
    }
    return fits;
}

// A panel header: a light bar with its caption on the left. The caption is in the bar's own
// weight: a bold one would be a font of its own to load before the window can first be shown.
class HeaderButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

    QSize sizeHint() const override {
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
        return QSize(text.width() + kHeaderPadding + 2 * kButtonPadding,
                     qMax(26, text.height() + 6));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, kHeaderTop);
        fill.setColorAt(1, kHeaderBottom);
        p.fillRect(rect(), fill);
        p.setPen(hasFocus() ? kAccentColor : kHeaderBorder);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(kHeaderText);
        p.drawText(rect().adjusted(kHeaderPadding + 1, 1, -1, -1),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    }
};

// A panel button: a picture over a white caption, lit while the mouse is over it or it has the
// focus, darkened while pressed.
class PanelButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

    // The padding beyond the style's own margins.
    QSize sizeHint() const override { return QToolButton::sizeHint() + QSize(4, 4); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QColor back = isDown()                     ? QColor(0, 0, 0, 50)
                            : underMouse() || hasFocus() ? QColor(255, 255, 255, 40)
                                                         : QColor();
        if (back.isValid()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(back);
            p.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        option.rect =
            rect().adjusted(kButtonPadding, kButtonPadding, -kButtonPadding, -kButtonPadding);
        option.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver | QStyle::State_HasFocus);
        option.palette.setColor(QPalette::ButtonText, Qt::white);
        p.drawControl(QStyle::CE_ToolButtonLabel, option);
    }
};

}  // namespace

NavBarWidget::NavBarWidget(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x5a, 0x6b, 0x7d));
    setPalette(pal);
}

int NavBarWidget::addPanel(const QString& header) {
    const int index = int(m_panels.size());
    Panel panel;
    panel.header = new HeaderButton(header, this);
    panel.header->setObjectName(objectName() + QStringLiteral("Panels%1").arg(index));
    panel.body = new QWidget(this);
    panel.bodyLayout = new QVBoxLayout(panel.body);
    panel.bodyLayout->setContentsMargins(4, 10, 4, 10);
    panel.bodyLayout->setSpacing(8);
    panel.bodyLayout->addStretch();
    m_layout->addWidget(panel.header);
    m_layout->addWidget(panel.body, 1);
    connect(panel.header, &QPushButton::clicked, this,
            [this, index] { emit headerClicked(index); });
    m_panels.push_back(panel);
    setOpenPanel(m_open);
    return index;
}

QToolButton* NavBarWidget::addButton(int panel, const QString& caption, const QIcon& icon) {
    Panel& p = m_panels.at(size_t(panel));
    const int index = int(p.buttons.size());
    auto* button = new PanelButton(p.body);
    button->setObjectName(objectName() + QStringLiteral("Panels%1Buttons%2").arg(panel).arg(index));
    button->setText(caption);
    button->setIcon(icon);
    button->setIconSize(kButtonIconSize);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    p.bodyLayout->insertWidget(p.bodyLayout->count() - 1, button);
    p.buttons.push_back(button);
    return button;
}

void NavBarWidget::changeEvent(QEvent* event) {
    // Fitting measures the captions: a bar not yet shown fits them when it is.
    if (event->type() == QEvent::LanguageChange) {
        if (isVisible())
            fitCaptions();
        else
            m_fitPending = true;
    }
    QWidget::changeEvent(event);
}

void NavBarWidget::showEvent(QShowEvent* event) {
    if (m_fitPending) {
        m_fitPending = false;
        fitCaptions();
    }
    QWidget::showEvent(event);
}

void NavBarWidget::fitCaptions() {
    // A caption wider than its button wraps at blanks onto as many lines as it needs, in the
    // bar's own font; a single word still too wide breaks with a hyphen between syllables.
    const auto fit = [this](QAbstractButton* button, int margins, const QFont& start) {
        // The caption as given, before an earlier fit wrapped it.
        QString text = button->text();
        if (text == button->property("wrappedCaption").toString())
            text = button->property("caption").toString();
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        button->setProperty("caption", text);
        button->setProperty("wrappedCaption", text);
        button->setFont(start);
        button->setText(text);
        const QFontMetrics metrics(start);
        const auto advance = [&metrics](const QString& t) { return metrics.horizontalAdvance(t); };
        // What the button adds around its text (padding, frame, the icon for a header).
        const int overhead = qMax(0, button->sizeHint().width() - advance(text));
        const int room = qMax(1, width() - margins - overhead);
        if (advance(text) <= room)
            return;
        QStringList lines;
        QString line;
        for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (advance(joined) <= room) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            while (advance(word) > room && word.size() > 2) {
                int fits = word.size() - 1;
                while (fits > 1 && advance(word.left(fits) + QLatin1Char('-')) > room) --fits;
                const int cut = hyphenationPoint(word, fits);
                lines << word.left(cut) + QLatin1Char('-');
                word = word.mid(cut);
            }
            line = word;
        }
        if (!line.isEmpty())
            lines << line;
        button->setText(lines.join(QLatin1Char('\n')));
        button->setProperty("wrappedCaption", button->text());
    };
    for (Panel& p : m_panels) {
        fit(p.header, 0, font());
        for (QToolButton* button : p.buttons) fit(button, 8, font());  // the panel's margins
    }
}

void NavBarWidget::setOpenPanel(int panel) {
    m_open = panel;
    for (size_t i = 0; i < m_panels.size(); ++i) m_panels[i].body->setVisible(int(i) == panel);
}

}  // namespace zephlin
