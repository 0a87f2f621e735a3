#include "config/options_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/qt_text.h"
#include "base/qt_widgets.h"
#include "config/config_texts.h"
#include "config/number_box_widget.h"
#include "util/form_texts.h"
#include "util/numbers.h"

namespace zephlin {
namespace {

constexpr int kIndexRole = Qt::UserRole + 1;
constexpr int kTreeWidth = 212;

QColor colour(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

OptionsPage::OptionsPage(Session& session, OptionsDocument& document, QWidget* parent)
    : PageWidget(parent), m_session(session), m_document(document), m_model(document.model()) {
    setObjectName(QStringLiteral("TabSheet1"));

    auto* outer = new QVBoxLayout(this);
    // Laid out when first shown, not before: see showEvent.
    outer->setEnabled(false);
    outer->setContentsMargins(12, 10, 12, 10);
    outer->setSpacing(6);

    outer->addWidget(pageHeading(QStringLiteral("OptionsTitle"), QStringLiteral("Options"), this));
    outer->addWidget(
        pageText(QStringLiteral("OptionsText"),
                 QStringLiteral("You can change some Counter-Strike parameters. You can do it "
                                "from console, but it's more easier to do it here - just "
                                "change any value, and press the \"Save CFG\" button. Run "
                                "Counter-Strike and enjoy your game!"),
                 this));
    outer->addSpacing(4);

    auto* body = new QHBoxLayout;
    body->setSpacing(10);
    outer->addLayout(body, 1);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("Options"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(kTreeWidth);
    m_tree->setRootIsDecorated(true);
    m_tree->setIndentation(14);
    body->addWidget(m_tree);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("OptionsPage"));
    m_pages->setFrameShape(QFrame::StyledPanel);
    body->addWidget(m_pages, 1);

    // The note under an option whose file value the page cannot show; a hidden label so that it
    // is translated with the rest of the page.
    m_keptNote = namedLabel(
        QStringLiteral("KeptNote"),
        QStringLiteral("Your file has %s; Zephlin keeps it until you change this setting."), this);
    m_keptNote->hide();

    // Tree nodes follow the depth-first order of the catalogue; node i shows page i.
    std::vector<QTreeWidgetItem*> parents;
    const auto& nodes = optionTree();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const OptionNode& node = nodes[i];
        parents.resize(node.level - 1);
        auto* item =
            parents.empty() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents.back());
        item->setData(0, kIndexRole, int(i));
        parents.push_back(item);
        // Each page is filled the first time it comes to the front.
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("OptionSheet%1").arg(i));
        m_pages->addWidget(page);
    }
    m_built.assign(nodes.size(), false);
    connect(m_pages, &QStackedWidget::currentChanged, this, &OptionsPage::ensurePageBuilt);
    m_pages->setCurrentIndex(1);  // "General"

    // Selection, not the current item: the tree makes its first node current when it merely gets
    // focus, and that must not change the page.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { showSelectedOptionPage(); });
    m_model.setListener([this] { refresh(); });
    m_document.setListener([this] { refresh(); });
    refresh();
    showTexts();
}

void OptionsPage::showEvent(QShowEvent* event) {
    // The page measures its texts only once it is about to be seen: nothing before that needs its
    // size, and measuring text is what needs the fonts ready.
    if (!layout()->isEnabled()) {
        layout()->setEnabled(true);
        fitTreeWidth();
        layout()->activate();
    }
    PageWidget::showEvent(event);
}

void OptionsPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        showTexts();
    PageWidget::changeEvent(event);
}

void OptionsPage::fitTreeWidth() {
    // Every row whole with all branches open, beside the scroll bar they then need; never
    // narrower than the tree has always been.
    const QFontMetrics metrics = m_tree->fontMetrics();
    int widest = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        int depth = 1;  // the root's branch mark takes one step too
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent()) ++depth;
        widest = std::max(
            widest, depth * m_tree->indentation() + metrics.horizontalAdvance((*it)->text(0)));
    }
    const int textMargins = 2 * (m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const int scrollBar = m_tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_tree->setFixedWidth(
        std::max(kTreeWidth, widest + textMargins + scrollBar + 2 * m_tree->frameWidth() + 4));
}

void OptionsPage::showTexts() {
    const Texts& t = m_session.texts();
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const int node = (*it)->data(0, kIndexRole).toInt();
        if (node >= 0 && size_t(node) < std::size(texts::kTreeRows))
            (*it)->setText(0, qs(t(texts::kTreeRows[node])));
    }
    if (layout()->isEnabled())  // measured once shown (see showEvent)
        fitTreeWidth();
    refresh();  // numbers in the language's form
    for (QComboBox* list : m_rateLists) {
        for (int row = 0; row < list->count() && size_t(row) < std::size(texts::kRateRows); ++row)
            list->setItemText(row, qs(t(texts::kRateRows[row])));
    }
    for (const InputName& input : m_inputNames) {
        if (!input.control)
            continue;
        QString name = input.heading ? input.heading->text()
                       : size_t(input.node) < std::size(texts::kTreeRows)
                           ? qs(t(texts::kTreeRows[input.node]))
                           : QString();
        if (input.frame)
            name = qs(t(texts::kLabelled, {ss(name), ss(input.frame->title())}));
        input.control->setAccessibleName(name);
    }
    for (auto& [button, rgb] : m_swatchButtons) {
        button->setAccessibleName(
            qs(t(texts::kColourName,
                 {std::to_string(rgb.red), std::to_string(rgb.green), std::to_string(rgb.blue)})));
    }
}

void OptionsPage::showSelectedOptionPage() {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* current = selected.front();
    keepOneBranchOpen(current);
    m_pages->setCurrentIndex(current->data(0, kIndexRole).toInt());
}

void OptionsPage::keepOneBranchOpen(QTreeWidgetItem* current) {
    std::vector<QTreeWidgetItem*> path;
    for (QTreeWidgetItem* i = current; i; i = i->parent()) path.push_back(i);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (std::find(path.begin(), path.end(), *it) == path.end())
            (*it)->setExpanded(false);
    }
    for (QTreeWidgetItem* i : path) i->setExpanded(true);
}

void OptionsPage::ensurePageBuilt(int index) {
    if (index < 0 || size_t(index) >= m_built.size() || m_built[size_t(index)])
        return;
    m_built[size_t(index)] = true;
    QWidget* page = m_pages->widget(index);
    buildPage(optionTree()[size_t(index)], index, page);
    // Widgets laid out into a page that is showing would only show on a later turn of the event
    // loop; the page must be whole at once.
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!(child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            child->show();
    }
    if (m_pageBuilt)
        m_pageBuilt(*page);  // in the window's language before it shows
    showTexts();             // its list rows and names too
    refresh();
}

void OptionsPage::refresh() {
    if (m_refreshing)
        return;
    m_refreshing = true;
    for (const auto& r : m_refreshers) r();
    m_refreshing = false;
}

// The input controls in w that have no name of their own: named by the option they set.
static std::vector<QWidget*> unnamedInputs(QWidget* w) {
    std::vector<QWidget*> out;
    QList<QWidget*> all = w->findChildren<QWidget*>();
    all.prepend(w);
    for (QWidget* c : all) {
        const bool input = qobject_cast<QSlider*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
                           qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c);
        // A spin box's inner line edit is part of the box, not a control of its own.
        if (input && c->accessibleName().isEmpty() &&
            !qobject_cast<QAbstractSpinBox*>(c->parentWidget()))
            out.push_back(c);
    }
    return out;
}

void OptionsPage::buildPage(const OptionNode& node, int nodeIndex, QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    bool first = true;
    for (const PageSection& section : node.sections) {
        if (!first)
            layout->addSpacing(14);
        first = false;
        auto* heading =
            namedLabel(QStringLiteral("Head%1").arg(section.option), qs(section.heading), page);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setWordWrap(true);
        layout->addWidget(heading);
        if (!section.note.empty()) {
            auto* note =
                namedLabel(QStringLiteral("Note%1").arg(section.option), qs(section.note), page);
            note->setWordWrap(true);
            layout->addWidget(note);
        }
        // What the file holds when the controls cannot show it; hidden otherwise.
        const int option = section.option;
        auto* kept = namedLabel(QStringLiteral("Kept%1").arg(option), {}, page);
        kept->setWordWrap(true);
        kept->hide();
        layout->addWidget(kept);
        m_refreshers.push_back([this, kept, option] {
            const bool shown = m_model.isKept(option);
            if (shown) {
                std::vector<MessageArg> held;
                for (const QString& line :
                     decodeConsole(m_model.keptValue(option)).split(QLatin1Char('\n')))
                    held.push_back(ss(line));
                kept->setText(m_keptNote->text().replace(QLatin1String("%s"),
                                                         qs(m_session.texts()(listOf(held)))));
            }
            kept->setVisible(shown);
        });
        // Controls sit indented under their heading.
        auto* controls = new QVBoxLayout;
        controls->setContentsMargins(12, 2, 0, 0);
        controls->setSpacing(6);
        // A slider and its box share a row. The two period boxes with "OR" between them stand
        // one above the other: side by side they would not fit every language.
        const auto& items = section.items;
        const auto joinsNext = [&items](size_t i) {
            return i + 1 < items.size() && items[i].kind == ItemKind::Slider &&
                   items[i + 1].kind == ItemKind::NumberBox;
        };
        // Screen readers name a control by the option it sets, in the shown language: the tree's
        // caption when the page holds one option, else the option's heading, then its frame.
        const auto makeItem = [&](const PageItem& item) {
            QWidget* w = itemWidget(item);
            if (item.kind != ItemKind::ColourPanel) {  // its sliders are named by their labels
                for (QWidget* input : unnamedInputs(w)) {
                    m_inputNames.push_back({input, nodeIndex,
                                            node.sections.size() == 1 ? nullptr : heading,
                                            qobject_cast<QGroupBox*>(w)});
                }
            }
            return w;
        };
        for (size_t i = 0; i < items.size(); ++i) {
            if (!joinsNext(i)) {
                QWidget* w = makeItem(items[i]);
                w->setParent(page);
                controls->addWidget(w);
                continue;
            }
            auto* row = new QHBoxLayout;
            row->setSpacing(6);  // the period row must fit its longest translation
            for (;; ++i) {
                QWidget* w = makeItem(items[i]);
                w->setParent(page);
                row->addWidget(w);
                if (!joinsNext(i))
                    break;
            }
            row->addStretch(1);
            controls->addLayout(row);
        }
        // Where the value shown comes from: a quiet line under the controls.
        auto* origin = namedLabel(QStringLiteral("Origin%1").arg(option), {}, page);
        origin->setEnabled(false);
        origin->hide();
        controls->addWidget(origin);
        m_refreshers.push_back([this, origin, option] {
            const std::optional<ValueOrigin> from = m_model.origin(option);
            if (from) {
                const Texts& t = m_session.texts();
                origin->setText(qs(from->gameDefault()
                                       ? t(texts::kFromGameDefault)
                                       : t(texts::kFromFileLine, {from->file, from->line})));
            }
            origin->setVisible(from.has_value());
        });
        layout->addLayout(controls);
    }
    layout->addStretch(1);
}

QWidget* OptionsPage::itemWidget(const PageItem& item) {
    switch (item.kind) {
        case ItemKind::Choices: {
            QWidget* choices = choicesWidget(item.name);
            if (item.group.empty())
                return choices;
            auto* frame = new QGroupBox(qs(item.group));
            frame->setObjectName(qs("Frame_" + item.name));
            auto* frameLayout = new QVBoxLayout(frame);
            frameLayout->addWidget(choices);
            m_refreshers.push_back(
                [this, frame, item] { frame->setVisible(offeredFor(item, m_session.profile)); });
            return frame;
        }
        case ItemKind::Slider:
            return sliderRow(item.name, item.caption);
        case ItemKind::ColourPanel:
            return colourPanel();
        case ItemKind::SmokePanel:
            return smokePanel();
        case ItemKind::Words:
            return namedLabel(QStringLiteral("Label_OR"), qs(item.caption), nullptr);
        case ItemKind::RateList: {
            auto* list = new QComboBox;
            list->setObjectName(qs(item.name));
            list->setEditable(false);
            for (const RateEntry& e : rateEntries()) list->addItem(qs(e.caption));
            list->setMinimumWidth(240);
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            m_rateLists.push_back(list);
            connect(list, &QComboBox::activated, this,
                    [this](int index) { m_model.setRateIndex(index); });
            m_refreshers.push_back([this, list] {
                const QSignalBlocker block(list);
                list->setCurrentIndex(m_model.rateIndex());
            });
            return list;
        }
        case ItemKind::Disable: {
            const Choice& only = findGroup(item.name)->choices.front();
            const std::string choice = only.name;
            auto* button = new QRadioButton(qs(only.caption));
            button->setObjectName(qs(choice));
            button->setAutoExclusive(false);  // a group of its own; only its box clears it
            connect(button, &QRadioButton::clicked, this, [this, choice] {
                m_model.choose(choice);
                refresh();  // a click on a chosen button must not clear it
            });
            m_refreshers.push_back([this, button, choice] {
                const QSignalBlocker block(button);
                button->setChecked(m_model.isChosen(choice));
            });
            return button;
        }
        case ItemKind::NumberBox:
        case ItemKind::TextBox: {
            QWidget* box =
                item.kind == ItemKind::NumberBox ? numberBox(item.name) : textBox(item.name);
            auto* holder = new QWidget;
            auto* row = new QHBoxLayout(holder);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(6);
            row->addWidget(box);
            if (!item.caption.empty()) {
                row->addWidget(namedLabel(qs("Unit_" + item.name), qs(item.caption), holder));
            }
            row->addStretch(1);  // boxes sit at the left like every other control
            if (item.group.empty())
                return holder;
            auto* frame = new QGroupBox(qs(item.group));
            frame->setObjectName(qs("Frame_" + item.name));
            auto* frameLayout = new QHBoxLayout(frame);
            frameLayout->addWidget(holder);
            frameLayout->addStretch(1);
            frame->setFixedWidth(220);
            return frame;
        }
    }
    return nullptr;
}

QWidget* OptionsPage::choicesWidget(const std::string& groupId) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* group = new QButtonGroup(box);
    for (const Choice& c : findGroup(groupId)->choices) {
        auto* button = new QRadioButton(qs(c.caption), box);
        button->setObjectName(qs(c.name));
        group->addButton(button);
        layout->addWidget(button);
        const std::string choice = c.name;
        connect(button, &QRadioButton::clicked, this, [this, choice] { m_model.choose(choice); });
    }
    m_refreshers.push_back([this, group] {
        // Exclusive groups cannot show "neither"; switch it off while setting the marks.
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons()) {
            const QSignalBlocker block(b);
            b->setChecked(m_model.isChosen(b->objectName().toStdString()));
        }
        group->setExclusive(true);
    });
    return box;
}

QWidget* OptionsPage::sliderRow(const std::string& sliderName, const std::string& unit) {
    const SliderSpec& spec = *findSlider(sliderName);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(qs(sliderName));
    slider->setRange(spec.min, spec.max);
    slider->setTickPosition(QSlider::TicksBelow);
    const int span = spec.max - spec.min;
    slider->setTickInterval(span <= 10 ? 1 : span <= 100 ? 5 : 25);
    slider->setPageStep(span <= 10 ? 1 : span / 10);
    slider->setMinimumWidth(110);  // leaves room for its number box in the same row
    layout->addWidget(namedLabel(qs("Min_" + sliderName), QString::number(spec.min), row));
    layout->addWidget(slider, 1);
    layout->addWidget(namedLabel(qs("Max_" + sliderName), QString::number(spec.max), row));
    connect(slider, &QSlider::valueChanged, this,
            [this, sliderName](int v) { m_model.setSlider(sliderName, v); });
    m_refreshers.push_back([this, slider, sliderName] {
        const QSignalBlocker block(slider);
        slider->setValue(m_model.slider(sliderName));
    });
    if (optionOfControl(sliderName) == kRoundTime) {
        // The one-character box beside the round-time slider shows its position.
        auto* rtime = new QLineEdit(row);
        rtime->setObjectName(QStringLiteral("rtime"));
        rtime->setReadOnly(true);
        rtime->setMaxLength(1);
        rtime->setFixedWidth(28);
        rtime->setAlignment(Qt::AlignCenter);
        layout->addWidget(rtime);
        m_refreshers.push_back([this, rtime, sliderName] {
            rtime->setText(QString::number(m_model.slider(sliderName)));
        });
    }
    if (!unit.empty())
        layout->addWidget(namedLabel(qs("Unit_" + sliderName), qs(unit), row));
    return row;
}

QWidget* OptionsPage::numberBox(const std::string& boxName) {
    auto* box = new NumberBoxWidget;
    box->setObjectName(qs(boxName));
    // Wide enough for the game's own notation of a value ("120.000000") beside the arrows.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("120.000000")) + 44);
    // The box shows the number in the language's form; the model keeps the file's form, so a
    // value nobody edits is written back as the game wrote it.
    connect(box, &NumberBoxWidget::textEdited, this, [this, boxName](const QString& text) {
        m_model.setText(
            boxName, numberForFile(encodeConsole(text, m_model.text(boxName)), m_session.texts()));
    });
    connect(box, &NumberBoxWidget::stepRequested, this,
            [this, boxName](int steps) { m_model.stepBox(boxName, steps); });
    connect(box, &NumberBoxWidget::editingFinished, this,
            [this, boxName] { m_model.commitBox(boxName); });
    m_refreshers.push_back([this, box, boxName] {
        const Texts& t = m_session.texts();
        const std::string held = m_model.text(boxName);
        // What the user is typing stays as typed while it means what the model holds ("1," on
        // the way to "1,5"); a point where the language writes a comma (the number pad's, or
        // the last language's form) becomes the comma.
        std::string typed = encodeConsole(box->text(), held);
        if (numberForFile(typed, t) == held) {
            const std::string separator = decimalSeparator(t);
            for (size_t at = typed.find('.'); separator != "." && at != std::string::npos;
                 at = typed.find('.', at + separator.size()))
                typed.replace(at, 1, separator);
            box->showText(decodeConsole(typed));
            return;
        }
        box->showText(decodeConsole(numberOnScreen(held, t)));
    });
    return box;
}

QWidget* OptionsPage::textBox(const std::string& boxName) {
    auto* edit = new QLineEdit;
    edit->setObjectName(qs(boxName));
    edit->setFixedWidth(optionOfControl(boxName) == kPlayerName ? 260 : 90);
    connect(edit, &QLineEdit::textEdited, this, [this, edit, boxName](const QString& text) {
        if (auto refusal = m_model.setText(boxName, encodeConsole(text, m_model.text(boxName)))) {
            const QSignalBlocker block(edit);
            edit->setText(decodeConsole(m_model.text(boxName)));
            m_session.dialogs.error(*refusal);
        }
    });
    m_refreshers.push_back([this, edit, boxName] {
        const QString shown = decodeConsole(m_model.text(boxName));
        if (edit->text() == shown)
            return;
        const QSignalBlocker block(edit);
        edit->setText(shown);
    });
    return edit;
}

QWidget* OptionsPage::colourPanel() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* slidersBox = new QWidget(panel);
    auto* grid = new QGridLayout(slidersBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    // The colour's sliders in the table's order: red, green, blue.
    const char* captions[] = {"Red", "Green", "Blue"};
    int r = 0;
    for (const SliderSpec& spec : optionSpec(kConsoleColour).sliders) {
        auto* l = namedLabel(qs("Label_" + spec.name), QLatin1String(captions[r]), slidersBox);
        auto* slider = new QSlider(Qt::Horizontal, slidersBox);
        slider->setObjectName(qs(spec.name));
        slider->setRange(spec.min, spec.max);
        slider->setPageStep(16);
        slider->setMinimumWidth(200);
        l->setBuddy(slider);
        auto* value = namedLabel(qs("Value_" + spec.name), {}, slidersBox);
        value->setMinimumWidth(26);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, r, 0);
        grid->addWidget(slider, r, 1);
        grid->addWidget(value, r, 2);
        ++r;
        const std::string n = spec.name;
        connect(slider, &QSlider::valueChanged, this,
                [this, n](int v) { m_model.setSlider(n, v); });
        m_refreshers.push_back([this, slider, value, n] {
            const QSignalBlocker block(slider);
            slider->setValue(m_model.slider(n));
            value->setText(QString::number(m_model.slider(n)));
        });
    }
    grid->setRowStretch(r, 1);

    // The sample looks like the game console: dark background, text in the chosen colour.
    auto* sample =
        namedLabel(QStringLiteral("Color"),
                   QStringLiteral("Server #1\nConnection accepted..\n\nPrecaching resources.\n"
                                  "Done precaching resources."),
                   panel);
    sample->setFixedSize(240, 100);
    sample->setMargin(6);
    sample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sample->setAutoFillBackground(true);
    m_refreshers.push_back([this, sample] {
        QPalette p = sample->palette();
        p.setColor(QPalette::Window, QColor(30, 30, 30));
        p.setColor(QPalette::WindowText, colour(m_model.sample()));
        sample->setPalette(p);
    });

    auto* swatchColumn = new QVBoxLayout;
    swatchColumn->setSpacing(4);
    for (const Swatch& s : swatches()) {
        auto* button = new QPushButton(panel);
        button->setObjectName(qs(s.name));
        button->setFixedSize(28, 16);
        button->setFocusPolicy(Qt::TabFocus);
        m_swatchButtons.emplace_back(button, s.sets);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: 1px solid #555; }"
                           "QPushButton:focus { border: 2px solid palette(highlight); }")
                .arg(colour(s.painted).name()));
        const std::string swatch = s.name;
        connect(button, &QPushButton::pressed, this,
                [this, swatch] { m_model.pressSwatch(swatch); });
        swatchColumn->addWidget(button);
    }

    layout->addWidget(slidersBox);
    auto* below = new QHBoxLayout;
    below->setSpacing(10);
    below->addWidget(sample, 0, Qt::AlignTop);
    below->addLayout(swatchColumn);
    below->addStretch(1);
    layout->addLayout(below);
    return panel;
}

QWidget* OptionsPage::smokePanel() {
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const std::string smoke = optionSpec(kSmoke).sliders.front().name;
    QWidget* row = sliderRow(smoke, "");
    row->setMaximumWidth(240);
    layout->addWidget(row);
    auto* word = namedLabel(QStringLiteral("smsprites"), {}, panel);
    word->setMinimumWidth(60);
    QFont bold = word->font();
    bold.setBold(true);
    word->setFont(bold);
    layout->addWidget(word);
    layout->addStretch(1);
    // The words live in hidden labels so that they are translated with the rest of the page.
    std::vector<QLabel*> words;
    for (const std::string& w : smokeWords()) {
        auto* hidden = namedLabel(qs("smoke_" + w), qs(w), panel);
        hidden->hide();
        words.push_back(hidden);
    }
    m_refreshers.push_back([this, word, words, smoke] {
        word->setText(words.at(size_t(m_model.slider(smoke)))->text());
    });
    return panel;
}

}  // namespace zephlin
