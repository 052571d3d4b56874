// The about window.
#pragma once

#include <QWidget>

class QLabel;

namespace kvist {

class AboutWindow : public QWidget {
    Q_OBJECT
  public:
    AboutWindow();

  protected:
    // Esc closes it, as a click on it does.
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    // A click on the maker's call sign shows it short or long.
    void toggleMakerCall();

    QLabel* programNameLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QLabel* writtenByLabel_ = nullptr;
    QLabel* makerNameLabel_ = nullptr;
    QLabel* makerCallLabel_ = nullptr;
};

} // namespace kvist
