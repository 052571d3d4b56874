// The main window's entry row: key dispatch and logging a QSO.
#include "app/main_window.h"
#include "core/clock.h"
#include "entry/contest_dates.h"
#include "entry/qso_logging.h"
#include "platform/editor_lines.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

#include <QKeyEvent>

namespace kvist {

void TForm1::wireEntry() {
    for (const Text& d : contestDates(clock_.now().year))
        DateEdit->addItem(toQ(d));
    DateEdit->setCurrentIndex(-1);
    entryWired();
}

namespace {

// The key goes to the control and no further. With the window's key preview
// off, a key that a control had never reaches the window's own character
// handler, even when the control has no use for it (Enter and Esc in a line
// edit, a pick list or the log view).
bool deliverOnly(QObject* control, QKeyEvent* event) {
    control->event(event);
    event->accept();
    return true;
}

// Keys that the program has always seen as characters; Delete edits the
// field but is no character.
bool isCharacter(const QKeyEvent* event) {
    return event->text().size() == 1 && event->key() != Qt::Key_Delete &&
           event->text().at(0) != QChar(0x7F);
}

} // namespace

bool TForm1::entryKeyEvent(QObject* watched, QKeyEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        if (watched == CallEdit)
            run([&] { CallEditKeyUp(event->key()); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !client_->isAncestorOf(control))
        return false;

    // Tab and Shift-Tab only move the focus.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;

    using KeyDown = bool (TForm1::*)(int, Qt::KeyboardModifiers);
    using KeyPress = void (TForm1::*)(QChar&);
    KeyDown down = nullptr;
    KeyPress press = nullptr;
    if (watched == TimeEdit) {
        down = &TForm1::TimeEditKeyDown;
        press = &TForm1::TimeEditKeyPress;
    } else if (watched == MyNrEdit) {
        down = &TForm1::MyNrEditKeyDown;
        press = &TForm1::MyNrEditKeyPress;
    } else if (watched == CallEdit) {
        down = &TForm1::CallEditKeyDown;
        press = &TForm1::CallEditKeyPress;
    } else if (watched == RecNrEdit) {
        down = &TForm1::RecNrEditKeyDown;
        press = &TForm1::RecNrEditKeyPress;
    } else if (watched == RFGEdit) {
        down = &TForm1::RFGEditKeyDown;
        press = &TForm1::RFGEditKeyPress;
    } else {
        return deliverOnly(watched, event);
    }

    bool consumed = false;
    if (!run([&] { consumed = (this->*down)(event->key(), event->modifiers()); }))
        return true;
    if (consumed)
        return true;

    if (!isCharacter(event))
        return deliverOnly(watched, event);
    const QChar typed = event->text().at(0);
    QChar key = typed;
    if (!run([&] { (this->*press)(key); }))
        return true; // the handler stopped: the character is not entered
    if (key.isNull())
        return true; // dropped
    if (key != typed) {
        if (key.isPrint())
            static_cast<QLineEdit*>(watched)->insert(QString(key));
        return true;
    }
    return deliverOnly(watched, event);
}

void TForm1::RFGEditKeyPress(QChar& key) {
    if (key == QLatin1Char('\r')) {
        EntryValues row;
        row.band = fromQ(BandEdit->currentIndex() < 0 ? QString() : BandEdit->currentText());
        row.mode = fromQ(MyMod->text());
        row.dateSelected = DateEdit->currentIndex() >= 0;
        row.date = fromQ(row.dateSelected ? DateEdit->currentText() : QString());
        row.time = fromQ(TimeEdit->text());
        row.myCall = fromQ(Mycallsign->text());
        row.myRst = fromQ(MyRST->text());
        row.myNr = fromQ(MyNrEdit->text());
        row.myLocator = fromQ(EFGEdit->text());
        row.call = fromQ(CallEdit->text());
        row.rst = fromQ(RST->text());
        row.recNr = fromQ(RecNrEdit->text());
        row.locator = fromQ(RFGEdit->text());

        const LogDecision d = logQso(row); // a conversion error ends the key here
        if (d.logged()) {
            lines().append(d.line);
            CallEdit->clear();
            RecNrEdit->clear();
            RFGEdit->clear();
            MyNrEdit->setText(toQ(d.nextMyNr));
            // Bring the end of the log into view, then back to the call. The
            // caret is left at the end without a selection: a highlighted
            // tail of the log would only be taken up by "Sök..." as its text.
            Memo1->setFocus(Qt::OtherFocusReason);
            const int length = Memo1->document()->characterCount() - 1;
            lines().select(length, 0);
            Memo1->ensureCursorVisible();
            Memo1->repaint();
            CallEdit->setFocus(Qt::OtherFocusReason);
            LogSaved = false;
        }
        writeLogFile(QStringLiteral("Backup.log"), lines().text());
    }
    StatusBar1->setPanelText(0, QStringLiteral("Lines=%1").arg(lines().count()));
    if (lines().count() > 30)
        setShowHint(false);
    setFieldColor(DateEdit, DateEdit->currentIndex() < 0 ? kRed : kWhite);
    setFieldColor(BandEdit, BandEdit->currentIndex() < 0 ? kRed : kWhite);
}

} // namespace kvist
