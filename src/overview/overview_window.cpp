/*
 * Shows the state of the contest in one window: a score table, a message on the contact being
 * typed, a grid map of squares, a rate line and a bar chart. showOverview takes a whole
 * ContestOverview, derives score, rate, map and bins from it and hands each to its label or view,
 * with a spoken form for screen readers. showProspect changes only the message and the outlined
 * square. The views keep what they were last given and paint from it, so picture can render the
 * same data at full size, whatever part the window has in sight.
 */
#include "overview/overview_window.h"

#include "overview/overview_controls.h"
#include "platform/form_builder.h"
#include "platform/qt_text.h"
#include "platform/style.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace kvist {

namespace {
const QString kNoSquares = QStringLiteral("Inga rutor körda än");

// Painting, hints, repaint areas and the map's size all work from these two sizes, so a cell's
// place is plain arithmetic on its index.
constexpr int kCellWidth = 38;
constexpr int kCellHeight = 18;
// The height the chart asks for in the window, and the one it always has in the saved picture.
constexpr int kChartHeight = 150;
// On a small screen the window is made smaller: the chart down to this, the
// map's view down to this (the map scrolls), the texts wrapped.
constexpr int kChartLeast = 60;
constexpr int kMapLeast = 60;
// A bin takes two bars and a gap of 4, 18 pixels in all. The chart's sizeHint and paintEvent both
// count on that step.
constexpr int kBarWidth = 7;

const QColor kColor40{110, 160, 255};
const QColor kColor80{255, 165, 80};
const QColor kColorBoth{110, 200, 110};
const QColor kUnworked{250, 250, 250};
const QColor kGrid{205, 205, 205};
const QColor kFieldLine{120, 120, 120};
// The legend spells this colour out as #dc0000, so a change here needs the same change there.
const QColor kOutline{220, 0, 0};

// Minutes may run past midnight or below zero. The second modulo brings a negative remainder back
// into the day: -5 becomes 1435, shown as 23:55, and 1500 becomes 60, shown as 01:00.
QString clockText(long long minute) {
    const long long m = ((minute % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2")
        .arg(m / 60, 2, 10, QLatin1Char('0'))
        .arg(m % 60, 2, 10, QLatin1Char('0'));
}

// Holds a label whose text changes with every QSO and key, and keeps it from
// laying the whole window out again each time: the label's size is asked for
// here, and only a label grown past what it was given is passed on to the
// window's layout. A word-wrapped label is given the height of the longest
// of the texts it shows at the width it has, so that a new text never moves
// what stands below it; only a new width lays the window out again.
class TextHolder : public QWidget {
  public:
    // The label becomes the holder's child, so it is deleted with it and is placed by resizeEvent
    // rather than by a layout. Focus given to the holder goes on to the label.
    TextHolder(QLabel* label, QWidget* parent) : QWidget(parent), label_(label) {
        label_->setParent(this);
        setFocusProxy(label_);
    }
    // No widget has the width -1, so the next call of needed() measures the new texts instead of
    // using the old height.
    void setLongest(QStringList texts) {
        longest_ = std::move(texts);
        longestAt_ = {-1, 0};
        updateGeometry();
    }
    // Both hints go through given(), so a layout can't squeeze a wrapped label below the height of
    // its longest text.
    QSize sizeHint() const override { return given(label_->sizeHint()); }
    QSize minimumSizeHint() const override { return given(label_->minimumSizeHint()); }

  protected:
    bool event(QEvent* e) override {
        // The label's text changed: passed on only when it no longer fits.
        if (e->type() == QEvent::LayoutRequest) {
            // The holder has no layout of its own, so Qt sends it this event when the label's size
            // hint changes. A text that still fits ends here, and the window is not laid out.
            const QSize n = needed(width());
            if (n.width() > width() || n.height() > height())
                updateGeometry();
        }
        return QWidget::event(e);
    }
    // The height of a wrapped label depends on its width, which is known only now. When the height
    // given is not the one needed, the layout is asked once more; when they agree, the exchange
    // stops.
    void resizeEvent(QResizeEvent*) override {
        label_->setGeometry(rect());
        if (label_->wordWrap() && needed(width()).height() != height())
            updateGeometry();
    }
    // What the label was given while hidden is told no one: asked again.
    void showEvent(QShowEvent*) override { updateGeometry(); }

  private:
    // The size the label needs at `width`; a word-wrapped one takes the
    // width it is given.
    QSize needed(int width) const {
        if (!label_->wordWrap())
            return label_->sizeHint();
        // The text shown now is measured as well as the longest ones, so a text taller than those
        // foreseen still gets its room.
        int h = std::max(label_->heightForWidth(width), label_->minimumHeight());
        // The longest texts are laid out once for each new width and the result is kept, since
        // this runs for every changed text.
        if (longestAt_.first != width) {
            int longest = 0;
            QLabel twin; // lays out the longest texts, never shown
            twin.setFont(label_->font());
            twin.setWordWrap(true);
            twin.setTextFormat(label_->textFormat());
            for (const QString& t : longest_) {
                twin.setText(t);
                longest = std::max(longest, twin.heightForWidth(width));
            }
            longestAt_ = {width, longest};
        }
        // Width 0 means no demand: the width test in event() is then never true for a wrapped
        // label, and only its height counts.
        return {0, std::max(h, longestAt_.second)};
    }
    QSize given(QSize hint) const {
        // A holder without a width yet measures at the width the label itself suggests.
        if (label_->wordWrap())
            hint.setHeight(needed(width() > 0 ? width() : hint.width()).height());
        return hint;
    }

    QLabel* label_;
    QStringList longest_;
    mutable std::pair<int, int> longestAt_{-1, 0}; // a width and the longest texts' height there
};

// The constructor also calls this to build the texts it reserves height for, so a changed wording
// is measured too. Prospect::None gives an empty text, which blanks the label.
QString prospectMessage(Prospect prospect, const QString& square, const QString& band,
                        const QString& call) {
    switch (prospect) {
    case Prospect::None:
        break;
    case Prospect::NewMultiplier:
        return QStringLiteral("%1 är en ny multipel på %2!").arg(square, band);
    case Prospect::WorkedSquare:
        return QStringLiteral("%1 är redan körd på %2: ingen ny multipel.").arg(square, band);
    case Prospect::OwnSquare:
        return QStringLiteral("%1 är den egna rutan: ingen multipel.").arg(square);
    case Prospect::Duplicate:
        return QStringLiteral("%1 är redan körd på %2: dubblett, räknas inte.").arg(call, band);
    }
    return {};
}

// Without a value in lastTen a dash stands in for the number. With one, it is rounded to a whole
// number, so 42.6 shows as 43.
QString rateMessage(const Rate& r) {
    QString rate = QStringLiteral("Takt: ");
    rate += r.lastTen
                ? QStringLiteral("%1 QSO/timme över de senaste 10 QSO").arg(qRound(*r.lastTen))
                : QStringLiteral("– QSO/timme över de senaste 10 QSO");
    rate += QStringLiteral(", %1 QSO de senaste 60 minuterna").arg(r.lastHour);
    return rate;
}

// The columns are 6, 5, 7 and 7 characters wide and end where the words of the heading in
// showOverview end, at 11, 18 and 25. This holds only in a fixed-width font, and a label longer
// than 6 would push its row to the right.
QString row(const QString& label, long long qsos, long long squares, long long points) {
    return label.leftJustified(6) + QStringLiteral("%1").arg(qsos, 5) +
           QStringLiteral("%1").arg(squares, 7) + QStringLiteral("%1").arg(points, 7);
}

// One row of the table as a screen reader says it.
QString spokenRow(const QString& label, long long qsos, long long squares, long long points) {
    // Only exactly one square takes the singular; zero takes the plural, as in "0 rutor".
    return QStringLiteral("%1: %2 QSO, %3 %4, %5 poäng")
        .arg(label)
        .arg(qsos)
        .arg(squares)
        .arg(squares == 1 ? QStringLiteral("ruta") : QStringLiteral("rutor"))
        .arg(points);
}

// The worked squares per band and the own square, in a few words.
QString spokenSquares(const SquareMap& map) {
    // A square worked on both bands goes into both lists. With JO65 worked on both and JO66 as the
    // own square the result is "40m: 1 ruta, JO65. 80m: 1 ruta, JO65. Egen ruta JO66."
    QStringList on40, on80, parts;
    QString own;
    for (const MapCell& c : map.cells) {
        if (c.bands & kOn40)
            on40 << toQ(c.square);
        if (c.bands & kOn80)
            on80 << toQ(c.square);
        if (c.own)
            own = toQ(c.square);
    }
    for (const auto& [band, squares] :
         {std::pair{QStringLiteral("40m"), on40}, std::pair{QStringLiteral("80m"), on80}}) {
        if (squares.isEmpty())
            parts << QStringLiteral("%1: inga rutor").arg(band);
        else
            parts << QStringLiteral("%1: %2 %3, %4")
                         .arg(band)
                         .arg(squares.size())
                         .arg(squares.size() == 1 ? QStringLiteral("ruta")
                                                  : QStringLiteral("rutor"))
                         .arg(squares.join(QLatin1Char(' ')));
    }
    if (!own.isEmpty())
        parts << QStringLiteral("Egen ruta %1").arg(own);
    return parts.join(QStringLiteral(". ")) + QLatin1Char('.');
}

// The chart in a few words: its span and its busiest ten minutes.
QString spokenBins(const RateBins& bins) {
    // The two bands' bins are read with the same index, so they must be equally long. Zero bins
    // must return here, as n - 1 is used as an index below.
    const std::size_t n = bins.band40.size();
    if (n == 0)
        return QStringLiteral("Inga QSO än.");
    // Both bands are added together, and the strict comparison keeps the earliest bin when several
    // are equally busy.
    std::size_t busiest = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (bins.band40[i] + bins.band80[i] > bins.band40[busiest] + bins.band80[busiest])
            busiest = i;
    const auto start = [&bins](std::size_t i) {
        return clockText(bins.firstMinute + static_cast<long long>(i) * kBinMinutes);
    };
    // The span ends where the last bin ends, not where it starts: three ten-minute bins from 14:00
    // are told as 14:00 to 14:30.
    return QStringLiteral("Från %1 till %2. Senaste tio minuterna: 40m %3, 80m %4. Flest: %5 "
                          "från %6.")
        .arg(start(0), clockText(bins.firstMinute + static_cast<long long>(n) * kBinMinutes))
        .arg(bins.band40[n - 1])
        .arg(bins.band80[n - 1])
        .arg(bins.band40[busiest] + bins.band80[busiest])
        .arg(start(busiest));
}

} // namespace

// ----- the map

SquareMapView::SquareMapView(QWidget* parent) : QWidget(parent) {
    FormBuilder::name(this, controls::overviewWindow::squareMap);
    setFocusPolicy(Qt::StrongFocus);
    setFont(arialFont(10));
    // Qt no longer clears the background before a paint, so paintEvent must fill every exposed
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Returns true when the squares, their colours or the own mark changed, which tells showOverview
// to renew the spoken description. Equal columns, rows, cell count and first square are taken to
// mean the same grid, so the cells can then be compared index by index. An empty map always counts
// as changed.
bool SquareMapView::setMap(SquareMap map) {
    const bool sameSquares = map.columns == map_.columns && map.rows == map_.rows &&
                             !map.cells.empty() && map.cells.size() == map_.cells.size() &&
                             map.cells.front().square == map_.cells.front().square;
    if (!sameSquares) {
        // The new map must be stored before sizeHint() is asked. The resize is needed because the
        // scroll area around the map leaves its size alone.
        map_ = std::move(map);
        resize(sizeHint());
        updateGeometry();
        update();
        return true;
    }
    // The calls of a square are its hint only; its colour and marks are all
    // it shows.
    bool changed = false;
    for (std::size_t i = 0; i < map.cells.size(); ++i) {
        const MapCell& now = map.cells[i];
        const MapCell& before = map_.cells[i];
        if (now.bands != before.bands || now.own != before.own) {
            update(cellRect(static_cast<int>(i)));
            changed = true;
        }
    }
    // Stored even when nothing is repainted, because the calls for the hint may be new. The
    // update() calls above only queue a paint, which then finds the new cells.
    map_ = std::move(map);
    return changed;
}

// The old outline's area is repainted as well as the new one's, or the old frame would stay on the
// screen. A square outside the map is still remembered, and its outline appears once a later map
// holds it.
void SquareMapView::setOutlined(const Text& square) {
    const Text s = upperAscii(square);
    if (s == outlined_)
        return;
    if (const QRect before = cellRect(outlined_); !before.isEmpty())
        update(outlineRect(before));
    outlined_ = s;
    if (const QRect now = cellRect(outlined_); !now.isEmpty())
        update(outlineRect(now));
}

// The bands are bits, so a square worked on both has a case of its own. No bits set gives the
// unworked colour, for the own square too unless it was worked.
QColor SquareMapView::colorOf(unsigned bands) {
    switch (bands) {
    case kOn40:
        return kColor40;
    case kOn80:
        return kColor80;
    case kOn40 | kOn80:
        return kColorBoth;
    default:
        return kUnworked;
    }
}

// One pixel is added to the cells in each direction: 10 columns by 20 rows give 381 by 361.
QSize SquareMapView::sizeHint() const {
    if (map_.cells.empty()) // room for the line that says so
        return {fontMetrics().horizontalAdvance(kNoSquares) + 16, kCellHeight + 1};
    return {std::max(1, map_.columns) * kCellWidth + 1, std::max(1, map_.rows) * kCellHeight + 1};
}

// Cells lie row by row, and the map must have at least one column. With 10 columns, cell 23 is in
// column 3 of row 2, at x 114 and y 36.
QRect SquareMapView::cellRect(int i) const {
    return {(i % map_.columns) * kCellWidth, (i / map_.columns) * kCellHeight, kCellWidth,
            kCellHeight};
}

// An empty rectangle means that the square is not on the map; callers test for that instead of
// looking the square up first.
QRect SquareMapView::cellRect(TextView square) const {
    const MapCell* c = map_.cellOf(square);
    if (!c)
        return {};
    // cellOf points into map_.cells, so the distance from its start is the cell's index.
    return cellRect(static_cast<int>(c - map_.cells.data()));
}

// The smallest rectangle around the worked squares and the own one. It is empty when there are
// none, which showOverview takes as nothing to scroll to.
QRect SquareMapView::workedRect() const {
    QRect r;
    for (const MapCell& c : map_.cells)
        if (c.bands || c.own)
            r = r.united(cellRect(c.square));
    return r;
}

void SquareMapView::drawCell(QPainter& p, int i, const QFont& normal, const QFont& bold) const {
    const MapCell& c = map_.cells[static_cast<std::size_t>(i)];
    const QRect r = cellRect(i);
    p.fillRect(r, colorOf(c.bands));
    p.setPen(kGrid);
    // drawRect with a thin pen reaches one pixel past the rectangle's width and height, hence the
    // -1 to stay inside the cell.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(c.bands || c.own ? QColor(Qt::black) : QColor(150, 150, 150));
    p.setFont(c.own || c.bands ? bold : normal);
    p.drawText(r, Qt::AlignCenter, toQ(c.square));
    // Field borders: where the letters change.
    p.setPen(QPen(kFieldLine, 1));
    // The third character counts columns within a field and the fourth counts rows from the bottom
    // up. JO09 is thus the top left square of its field and gets both lines. Each square must have
    // at least four characters.
    if (c.square[2] == u'0')
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (c.square[3] == u'9')
        p.drawLine(r.topLeft(), r.topRight());
    if (c.own) {
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(r.adjusted(2, 2, -2, -2));
        p.setBrush(Qt::black);
        p.drawEllipse(QPoint(r.left() + 6, r.top() + 6), 2, 2);
        // The painter is shared by the cells: with the black brush left on, the next cell's
        // drawRect would fill it black.
        p.setBrush(Qt::NoBrush);
    }
}

void SquareMapView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect exposed = e->rect();
    p.fillRect(exposed, palette().color(QPalette::Window));
    if (map_.cells.empty()) {
        p.drawText(rect(), Qt::AlignCenter, kNoSquares);
        return;
    }
    const QFont normal = font();
    QFont bold = normal;
    bold.setBold(true);
    // The squares the exposed part touches, no others.
    const int firstColumn = std::max(0, exposed.left() / kCellWidth);
    // The exposed area can reach past the last cell, so both ends are clamped to the grid. An area
    // from x 40 to x 113 gives columns 1 to 2.
    const int lastColumn = std::min(map_.columns - 1, exposed.right() / kCellWidth);
    const int firstRow = std::max(0, exposed.top() / kCellHeight);
    const int lastRow = std::min(map_.rows - 1, exposed.bottom() / kCellHeight);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            drawCell(p, row * map_.columns + column, normal, bold);
    // Drawn after the cells, since the fill of its own cell would cover it.
    if (const QRect r = cellRect(outlined_); !r.isEmpty() && r.intersects(outlineRect(exposed))) {
        p.setPen(QPen(kOutline, 3));
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

bool SquareMapView::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const QPoint pos = static_cast<QHelpEvent*>(e)->pos();
        const int col = pos.x() / kCellWidth, r = pos.y() / kCellHeight;
        // These bounds keep the index inside cells; they also turn away an empty map, which has no
        // cell to name.
        if (map_.columns > 0 && col >= 0 && col < map_.columns && r >= 0 && r < map_.rows) {
            const MapCell& c = map_.cells[static_cast<std::size_t>(r * map_.columns + col)];
            QStringList calls;
            for (const Text& call : c.calls)
                calls << toQ(call);
            QString tip = toQ(c.square);
            if (c.own)
                tip += QStringLiteral(" (egen ruta)");
            if (!calls.isEmpty())
                tip += QStringLiteral(": ") + calls.join(QStringLiteral(", "));
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), tip, this);
        } else {
            // Between cells and the edge of the view there is nothing to tell, so a hint still up
            // for the last square is taken away.
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(e);
}

// ----- the chart

RateChartView::RateChartView(QWidget* parent) : QWidget(parent) {
    FormBuilder::name(this, controls::overviewWindow::rateChart);
    setFocusPolicy(Qt::StrongFocus);
    setFont(arialFont(10));
    setMinimumHeight(kChartLeast);
}

// The width asked for grows with the number of bins, so the layout is told as well as the
// painting.
void RateChartView::setBins(RateBins bins) {
    bins_ = std::move(bins);
    updateGeometry();
    update();
}

QSize RateChartView::sizeHint() const {
    // 40 pixels for the axis and 18 for each bin, but at least 300: 14 bins would need 292 and get
    // 300, while 20 bins get 400.
    return {std::max(300, 40 + static_cast<int>(bins_.band40.size()) * (2 * kBarWidth + 4)),
            kChartHeight};
}

void RateChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Room is kept on the left for the scale's numbers, below for the clock times and above for
    // the heading.
    const int left = 30, bottom = height() - 18, top = 16;
    p.setPen(Qt::black);
    p.drawText(QRect(left, 0, width() - left, top), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("QSO per 10 minuter"));
    const std::size_t n = bins_.band40.size();
    if (n == 0) {
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Inga QSO än"));
        return;
    }
    // Both bands share one scale, so their bars can be compared. Starting at 1 avoids a division
    // by zero when every bin is empty.
    int most = 1;
    for (std::size_t i = 0; i < n; ++i)
        most = std::max({most, bins_.band40[i], bins_.band80[i]});
    // At a height of 150 the bars have 116 pixels. With 8 as the highest count that is 14.5 for
    // each QSO, so 3 QSO give 43.5, which the added 0.5 below rounds to 44.
    const double perQso = static_cast<double>(bottom - top) / most;
    p.drawLine(left, bottom, width() - 4, bottom);
    p.drawLine(left, top, left, bottom);
    p.drawText(QRect(0, top - 6, left - 4, 12), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(most));
    p.drawText(QRect(0, bottom - 6, left - 4, 12), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("0"));
    const int step = 2 * kBarWidth + 4;
    // 48 / 18 + 1 makes every third bin carry a time. The times then stand 54 pixels apart, clear
    // of each other in their 40 pixel boxes.
    const int labelEvery = std::max<int>(1, 48 / step + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const int x = left + 3 + static_cast<int>(i) * step;
        const int h40 = static_cast<int>(bins_.band40[i] * perQso + 0.5);
        const int h80 = static_cast<int>(bins_.band80[i] * perQso + 0.5);
        p.fillRect(x, bottom - h40, kBarWidth, h40, kColor40);
        p.fillRect(x + kBarWidth, bottom - h80, kBarWidth, h80, kColor80);
        if (static_cast<int>(i) % labelEvery == 0)
            p.drawText(QRect(x - 4, bottom + 2, 40, 14), Qt::AlignLeft | Qt::AlignTop,
                       clockText(bins_.firstMinute + static_cast<long long>(i) * kBinMinutes));
    }
}

// ----- the window

OverviewWindow::OverviewWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(controls::overviewWindow::window.name());
    setWindowTitle(QStringLiteral("Översikt"));

    score_ = new QLabel;
    FormBuilder::name(score_, controls::overviewWindow::score);
    score_->setFont(courierPixelFont(13));
    score_->setTextFormat(Qt::PlainText);
    // These flags make QLabel choose a focus policy of its own, so they must come before the
    // policy set below.
    score_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab in the window reaches the table, the map and the chart, each told
    // as text to a screen reader.
    score_->setFocusPolicy(Qt::StrongFocus);
    auto* scoreHolder = new TextHolder(score_, this);

    auto* legend = new QLabel(this);
    legend->setTextFormat(Qt::RichText);
    legend->setWordWrap(true);
    auto swatch = [](const QColor& c, const QString& text) {
        return QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span>"
                              "&nbsp;%2&nbsp;&nbsp;&nbsp;")
            .arg(c.name(), text);
    };
    legend->setText(
        swatch(kColor40, toQ(bandName(Band::M40))) + swatch(kColor80, toQ(bandName(Band::M80))) +
        swatch(kColorBoth, QStringLiteral("båda banden")) +
        QStringLiteral("&#9679; egen ruta &nbsp; <span style=\"color:#dc0000\">&#9633;</span> "
                       "rutan som skrivs"));

    prospect_ = new QLabel;
    FormBuilder::name(prospect_, controls::overviewWindow::prospect);
    prospect_->setTextFormat(Qt::PlainText);
    QFont big = font();
    big.setPixelSize(14);
    big.setBold(true);
    prospect_->setFont(big);
    // Keeps a line's height for the message while it is empty; needed() counts this minimum in.
    prospect_->setMinimumHeight(22);
    prospect_->setWordWrap(true);
    auto* prospectHolder = new TextHolder(prospect_, this);
    {
        // A call of the longest form, of wide letters; the longest band name.
        const QString call(static_cast<qsizetype>(contestRules().callMaxLength), QLatin1Char('W'));
        // Which message wraps to the most lines depends on the width, so every message is given
        // for every band rather than the one with the most letters.
        QStringList longest;
        for (const Prospect p : {Prospect::NewMultiplier, Prospect::WorkedSquare,
                                 Prospect::OwnSquare, Prospect::Duplicate})
            for (const BandRule& b : contestRules().bands)
                longest << prospectMessage(p, QStringLiteral("WW00"), toQ(b.label), call);
        prospectHolder->setLongest(longest);
    }

    rate_ = new QLabel;
    FormBuilder::name(rate_, controls::overviewWindow::rate);
    rate_->setTextFormat(Qt::PlainText);
    rate_->setWordWrap(true);
    auto* rateHolder = new TextHolder(rate_, this);
    rateHolder->setLongest(
        {rateMessage(Rate{9999.0, 9999}), rateMessage(Rate{std::nullopt, 9999})});

    map_ = new SquareMapView;
    mapArea_ = new QScrollArea(this);
    mapArea_->setWidget(map_);
    // The map keeps the size that setMap gives it and scrolls, instead of being stretched to the
    // view.
    mapArea_->setWidgetResizable(false);
    mapArea_->setMinimumHeight(kMapLeast);
    // The map takes the focus itself, with its words; the area around it
    // only scrolls.
    mapArea_->setFocusPolicy(Qt::NoFocus);

    chart_ = new RateChartView(this);

    saveImage_ = new QPushButton(QStringLiteral("Spara bild..."), this);
    FormBuilder::name(saveImage_, controls::overviewWindow::saveImageButton);
    connect(saveImage_, &QPushButton::clicked, this, &OverviewWindow::saveImageRequested);

    auto* top = new QHBoxLayout;
    top->addWidget(scoreHolder);
    top->addStretch();
    // On a screen too small even for the window made smaller, the whole
    // window scrolls rather than running off the screen.
    content_ = new QWidget;
    auto* whole = new QScrollArea(this);
    whole->setFrameShape(QFrame::NoFrame);
    whole->setFocusPolicy(Qt::NoFocus);
    // The content follows the window's size down to its own minimum, and only below that do the
    // scroll bars appear.
    whole->setWidgetResizable(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(whole);
    auto* layout = new QVBoxLayout(content_);
    layout->addLayout(top);
    layout->addWidget(prospectHolder);
    layout->addWidget(legend);
    // Height to spare is shared three parts to the map and one to the chart.
    layout->addWidget(mapArea_, 3);
    layout->addWidget(rateHolder);
    layout->addWidget(chart_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveImage_);
    layout->addLayout(buttons);
    whole->setWidget(content_);

    resize(780, 620);
    // Must come last, as it uses every label and view made above. The map is still empty, so
    // setMap reports a change and the spoken description is set from the start.
    showOverview(ContestOverview{});
}

// Asked of the content, because the window's own minimum is that of the scroll area around it,
// which can be far smaller than what it holds.
QSize OverviewWindow::readableSize() const {
    return content_->minimumSizeHint();
}

void OverviewWindow::showOverview(const ContestOverview& o) {
    const Score& s = o.score;
    score_->setText(QStringList{
        QStringLiteral("Band    QSO  Rutor  Poäng"),
        row(toQ(bandName(Band::M40)), s.band40.qsos, s.band40.multipliers, s.band40.points()),
        row(toQ(bandName(Band::M80)), s.band80.qsos, s.band80.multipliers, s.band80.points()),
        row(QStringLiteral("Summa"), s.qsos(), s.multipliers(), s.points()),
        QStringLiteral("Preliminärt resultat: %1").arg(s.total())}
                        .join(QLatin1Char('\n')));
    // The table read by rows, without its columns of blanks.
    score_->setAccessibleDescription(
        QStringList{spokenRow(QStringLiteral("40m"), s.band40.qsos, s.band40.multipliers,
                              s.band40.points()),
                    spokenRow(QStringLiteral("80m"), s.band80.qsos, s.band80.multipliers,
                              s.band80.points()),
                    spokenRow(QStringLiteral("Summa"), s.qsos(), s.multipliers(), s.points()),
                    QStringLiteral("Preliminärt resultat: %1").arg(s.total())}
            .join(QStringLiteral(". ")) +
        QLatin1Char('.'));

    rate_->setText(rateMessage(rateOf(o)));

    if (map_->setMap(mapOf(o)))
        map_->setAccessibleDescription(spokenSquares(map_->map()));
    // The worked squares in sight when the fields are larger than the view:
    // all of them when they fit, else their middle when none is in sight.
    // (Margins wider than the view would make it jump from side to side.)
    const QRect worked = map_->workedRect();
    const QSize view = mapArea_->viewport()->size();
    // A scrolled map has a negative position inside the view, so a map at -100, -50 is seen from
    // 100, 50 on.
    const QRect shown(-map_->pos(), view);
    // Fitting includes a margin of 20 pixels on each side: 5 by 4 cells measure 190 by 72 and need
    // a view of at least 230 by 112.
    const bool fits = worked.width() + 40 <= view.width() && worked.height() + 40 <= view.height();
    if (!worked.isEmpty() && fits)
        mapArea_->ensureVisible(worked.center().x(), worked.center().y(), worked.width() / 2 + 20,
                                worked.height() / 2 + 20);
    else if (!worked.isEmpty() && !shown.intersects(worked))
        mapArea_->ensureVisible(worked.center().x(), worked.center().y(), view.width() / 2,
                                view.height() / 2);
    chart_->setBins(binsOf(o));
    chart_->setAccessibleDescription(spokenBins(chart_->bins()));
}

void OverviewWindow::showProspect(const TypedProspect& p, const QString& call) {
    const QString text =
        prospectMessage(p.prospect, toQ(p.square), toQ(Text(bandName(p.band))), call.trimmed());
    // Left empty for the other cases, which takes the label back to its ordinary colour.
    QString style;
    if (p.prospect == Prospect::NewMultiplier)
        style = QStringLiteral("color: #006400;");
    else if (p.prospect == Prospect::Duplicate)
        style = QStringLiteral("color: #b00000;");
    // A style sheet set anew polishes the label again and lays the window
    // out again, even when it is the same: only a change is set.
    if (prospect_->styleSheet() != style)
        prospect_->setStyleSheet(style);
    prospect_->setText(text);
    map_->setOutlined(p.prospect == Prospect::None ? Text() : p.square);
    // The margins count from the cell's centre, so a whole cell's size leaves about half a
    // neighbour in sight on each side. With no outlined square on the map the view stays where it
    // is.
    if (const QRect r = map_->cellRect(map_->outlined()); !r.isEmpty())
        mapArea_->ensureVisible(r.center().x(), r.center().y(), r.width(), r.height());
}

QString OverviewWindow::scoreText() const {
    return score_->text();
}

QString OverviewWindow::prospectText() const {
    return prospect_->text();
}

QString OverviewWindow::rateText() const {
    return rate_->text();
}

QImage OverviewWindow::picture() const {
    // The hint, not the current size, gives the whole map. A map of 381 by 361 with a chart that
    // asks for 300 makes a picture 381 wide and 361 + 8 + 150 = 519 high.
    const QSize m = map_->sizeHint();
    const QSize c(std::max(m.width(), chart_->sizeHint().width()), kChartHeight);
    QImage image(std::max(m.width(), c.width()), m.height() + c.height() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The map paints as it does in the window, so the outline of the square being typed comes
    // along in the picture.
    map_->render(&p, QPoint(0, 0), QRegion(QRect(QPoint(0, 0), m)));
    // The chart drawn at the picture's width on a widget of its own, so that
    // the window's size does not crop it.
    RateChartView chart;
    chart.setBins(chart_->bins());
    chart.resize(c);
    chart.render(&p, QPoint(0, m.height() + 8));
    return image;
}

// Qt hides the window only after this returns, so a slot run by the signal still finds it visible.
// OverviewLink therefore reports it closed without asking isOpen().
void OverviewWindow::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    emit closedByUser();
}

} // namespace kvist
