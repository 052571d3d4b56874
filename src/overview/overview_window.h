// The overview window "Översikt": a window of its own beside the main
// window with the score so far per band, the map of locator squares, the
// rate and a chart of QSOs per ten minutes. It only shows what it is given;
// OverviewLink decides when and with what.
#pragma once

#include "overview/contest_overview.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

namespace kvist {

// The squares drawn as a grid, coloured by band; the square of the QSO
// being typed outlined. A new map of the same squares draws again only the
// squares that look different, and a paint draws only the squares it
// exposes, so that a QSO costs the drawing of its own square.
class SquareMapView : public QWidget {
    Q_OBJECT
  public:
    explicit SquareMapView(QWidget* parent = nullptr);
    // Shows `map`; true when what it shows (a square's colour or mark, the
    // squares themselves) changed, not only the calls behind them.
    bool setMap(SquareMap map);
    void setOutlined(const Text& square);

    const SquareMap& map() const { return map_; }
    // The square outlined now, in capitals; empty for none.
    const Text& outlined() const { return outlined_; }
    // The fill colour of a cell worked on `bands` (kOn40 | kOn80).
    static QColor colorOf(unsigned bands);
    // Where a square stands in the view; an empty rectangle when it is not
    // on the map.
    QRect cellRect(TextView square) const;
    // The squares worked and the own one, with the grid around them.
    QRect workedRect() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

  private:
    QRect cellRect(int index) const;
    // The outline of the square being typed reaches a little past it.
    static QRect outlineRect(const QRect& cell) { return cell.adjusted(-2, -2, 2, 2); }
    void drawCell(QPainter& p, int index, const QFont& normal, const QFont& bold) const;

    SquareMap map_;
    Text outlined_;
};

// Bars of QSOs per ten minutes, 40 m and 80 m side by side.
class RateChartView : public QWidget {
    Q_OBJECT
  public:
    explicit RateChartView(QWidget* parent = nullptr);
    void setBins(RateBins bins);
    const RateBins& bins() const { return bins_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    RateBins bins_;
};

class OverviewWindow : public QWidget {
    Q_OBJECT
  public:
    explicit OverviewWindow(QWidget* parent = nullptr);

    void showOverview(const ContestOverview& overview);
    void showProspect(const TypedProspect& prospect, const QString& call);

    // What the window shows, for tests and the driver.
    QString scoreText() const;
    QString prospectText() const;
    QString rateText() const;
    const SquareMapView& mapView() const { return *map_; }
    const RateChartView& chartView() const { return *chart_; }
    // The map above the chart, as "Spara bild..." saves it.
    QImage picture() const;
    // The least size at which all of it shows without scrolling the whole
    // window (the map may still scroll).
    QSize readableSize() const;

  signals:
    void saveImageRequested();
    // The user closed the window.
    void closedByUser();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    QLabel* score_ = nullptr;
    QLabel* prospect_ = nullptr;
    QLabel* rate_ = nullptr;
    QWidget* content_ = nullptr;
    QScrollArea* mapArea_ = nullptr;
    SquareMapView* map_ = nullptr;
    RateChartView* chart_ = nullptr;
    QPushButton* saveImage_ = nullptr;
};

} // namespace kvist
