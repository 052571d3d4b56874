// The entry row under the log view: the example line, the fields of the next
// QSO with their captions, and everything their keys do. Enter in the
// received-locator field logs the QSO.
#pragma once

#include "core/log_format.h"
#include "entry/entry_keys.h"
#include "entry/qso_logging.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QFontMetrics;
class QKeyEvent;
class QLabel;
class QTimer;

namespace kvist {

class Clock;
class DateList;
class Dialogs;
class FieldEdit;
class FormBuilder;
class LogCallIndex;
class LogDocument;
class LogIndexFollower;

class EntryRow : public QWidget {
    Q_OBJECT
  public:
    // `log` receives the logged QSOs; error boxes go through `dialogs`.
    EntryRow(Dialogs& dialogs, const Clock& clock, LogDocument& log, QWidget* parent);

    // --- the station the QSOs are logged for
    QString ownCall() const;
    void setOwnCall(const QString& call);
    // "CW" or "PH", as the QSO lines write it.
    QString mode() const;
    // The mode and the report sent and expected that go with a contest.
    void setMode(const ModeDefaults& mode);
    void setOwnLocator(const QString& locator);

    // --- the row's state
    // The chosen date's text, empty when none is chosen.
    QString dateText() const;
    // The sent serial number starts again at "1".
    void restartSentNumber();
    // Goes on from the last QSO of an opened log: own locator, next sent
    // number, time, band and date. Throws ConvertError when the log's sent
    // number is no number; nothing after it is then set.
    void continueFrom(const LastQso& qso);
    void focusWorkedCall();
    // The band list shows `band` ("3500" or "7000"), as the radio wants it;
    // another text changes nothing.
    void setBand(const QString& band);
    // Tab from the last field of the row goes on to `next`.
    void continueTabOrderWith(QWidget* next);

    // The QSO as typed so far, for windows that follow the typing.
    struct Typed {
        QString call;
        QString locator; // the received locator
        QString band;    // empty when none is chosen
        QString ownLocator;
    };
    Typed typed() const;

    // --- real-time mode: the date and the time follow the clock, in UTC,
    // and a call already worked on the band turns its field pink.
    bool isRealTime() const { return realTime_; }
    void toggleRealTime();
    // Whether `call` is logged on the chosen band.
    bool isWorkedOnSelectedBand(const QString& call) const;

    // A character typed where no field takes it, as the worked-call field's
    // rule has it.
    void strayCharacter(QChar c);

    // --- what the call history hooks into; without a source the row works
    // as it always has.
    // The log's calls, following every change of the log text: asked now,
    // it holds the log as it is now.
    const LogCallIndex& callIndex() const;
    QString workedCall() const;
    // The chosen band's text, empty when none is chosen.
    QString band() const;
    // Puts `call` into the worked-call field as typing it there would, and
    // gives the field the focus.
    void takeCall(const QString& call);
    // The locator offered for a call (empty for none): filled in, selected
    // and coloured when the received-locator field gets the focus while it
    // holds nothing but its blank, so that typing replaces it.
    void setLocatorSource(std::function<QString(const QString& call)> source);
    // Whether the received-locator field shows an offered locator untouched.
    bool locatorOffered() const;
    // The call Ctrl+Space in the worked-call field takes; empty for none,
    // and the key then does what it did before.
    void setSuggestionSource(std::function<QString()> source);
    // Ctrl+Page Down (+1) and Ctrl+Page Up (-1) in the worked-call field step
    // through the suggestions; without a stepper the keys do what they did.
    void setSuggestionStepper(std::function<void(int step)> stepper);

    // --- what a keyer hooks into; without hooks the row works as it always
    // has. Each hook runs on the key's event, before the row's own work.
    struct SendingHooks {
        // F3-F12 (3 to 12) anywhere in the row: true when the key was used.
        std::function<bool(int functionKey)> functionKey;
        // Esc anywhere in the row: true when it stopped something being
        // sent; the key then does nothing else.
        std::function<bool()> stop;
        // Page Up (+1) and Page Down (-1) where the control has no use for
        // them (all but the band and date lists): true when used.
        std::function<bool(int step)> speedStep;
        // Enter in the worked-call field holding a call, before the focus
        // moves on.
        std::function<void()> callEntered;
        // A QSO was logged: the row as it was logged, before it is cleared.
        std::function<void(const Qso& logged)> qsoLogged;
    };
    void setSendingHooks(SendingHooks hooks);
    // The row as logging would read it now.
    EntryValues rowValues() const;

    // Takes the window's new font (already set on the window): the example
    // line shows it in `color`, and each field moves under its column of the
    // example line as `metrics` measures it.
    void applyFont(const QFont& font, const QColor& color, const QFontMetrics& metrics);

  signals:
    // The worked call, the received locator, the band or the own locator
    // changed, typed or set.
    void typedChanged();
    // After every Enter in the received-locator field, logged or not: the
    // number of lines the log has now.
    void logLinesCounted(int count);
    void realTimeChanged(bool on);
    // The own call was set, by a new log or an opened one.
    void ownCallChanged(const QString& call);
    // After every Enter in the received-locator field: why the row was
    // refused (the field that stopped it is red and has the keyboard), or
    // empty when the QSO was logged.
    void refusalShown(const QString& reason);
    // The worked-call field's text changed, typed or set.
    void workedCallChanged(const QString& text);
    // The log's mode ("CW" or "PH") changed, with a new or opened log.
    void modeChanged(const QString& mode);
    // Enter in the received-locator field, whether it logged a QSO or not:
    // the moment the log's copy is brought up to date. A QSO it logged is
    // in the log then, and the row not yet cleared.
    void rowEntered();
    // A QSO accepted by Enter, as the line about to be put into the log: the
    // moment its copy can be written, before the log view takes it.
    void aboutToLog(const QString& line);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void createControls();
    void createFields(FormBuilder& form);
    void createCaptions(FormBuilder& form);
    // A key of one of the five fields with rules of their own: true when it
    // was used up here.
    bool fieldKey(EntryField field, QKeyEvent* event);
    // True when the key goes no further than the field.
    bool keyDown(EntryField field, int key, Qt::KeyboardModifiers mods);
    void applyKeyAction(KeyAction action);
    // Puts the character through the field's rule: may change it, or set it
    // to null to drop it.
    void filterChar(EntryField field, QChar& c);
    void applyCharRule(QWidget* field, const CharRule& rule, QChar& c);
    // Enter (or another character) in the received-locator field.
    void receivedLocatorChar(QChar& c);
    void logQso();
    // The controls of the QSO's fields, by QsoField (entry/qso_controls.h).
    std::array<QWidget*, 12> qsoControls() const;
    // Why the row was refused, as the status bar and assistive technology
    // hear it (platform/refusal.h shows it on the control); empty when the
    // QSO was logged.
    static QString refusalNote(const LogDecision& d);
    // A key a sending hook takes: true when it was used up there.
    bool sendingKey(QObject* watched, const QKeyEvent* event);
    void refreshRowState();
    // Tells a screen reader that Enter logged nothing, and why. The field
    // that stopped it is marked with markField, the reason as its state.
    void tellRefusal(const QString& reason);
    // Paints a field and tells a screen reader why (nothing for white).
    void markField(QWidget* field, const QColor& color, const QString& spoken = {});

    void stepTimeUp();
    void stepTimeDown();
    void nextBand();
    void previousBand();
    // Says the band chosen with F1 or F2.
    void tellBand();
    void followClock();
    // In real-time mode the date list shows today's date, in UTC.
    void followDate();
    void markWorkedCall();

    FieldEdit* fieldOf(EntryField field) const;
    bool run(const std::function<void()>& handler);
    void offerLocator(Qt::FocusReason reason);
    void locatorEdited(const QString& text);

    Dialogs& dialogs_;
    const Clock& clock_;
    LogDocument& log_;

    FieldEdit* exampleLine_ = nullptr;
    QComboBox* bandList_ = nullptr;
    QLabel* modeLabel_ = nullptr;
    DateList* dateList_ = nullptr;
    FieldEdit* timeField_ = nullptr;
    QLabel* ownCallLabel_ = nullptr;
    FieldEdit* sentReportField_ = nullptr;
    FieldEdit* sentNumberField_ = nullptr;
    FieldEdit* ownLocatorField_ = nullptr;
    FieldEdit* workedCallField_ = nullptr;
    FieldEdit* receivedReportField_ = nullptr;
    FieldEdit* receivedNumberField_ = nullptr;
    FieldEdit* receivedLocatorField_ = nullptr;
    QLabel* bandCaption_ = nullptr;
    QLabel* dateCaption_ = nullptr;
    QLabel* timeCaption_ = nullptr;
    QLabel* sentReportCaption_ = nullptr;
    QLabel* sentNumberCaption_ = nullptr;
    QLabel* ownLocatorCaption_ = nullptr;
    QLabel* workedCallCaption_ = nullptr;
    QLabel* receivedReportCaption_ = nullptr;
    QLabel* receivedNumberCaption_ = nullptr;
    QLabel* receivedLocatorCaption_ = nullptr;
    QTimer* clockTimer_ = nullptr;

    // Real-time mode as the last click on "Realtid" left it.
    bool realTime_ = false;

    LogIndexFollower* callIndex_ = nullptr;
    std::function<QString(const QString&)> locatorSource_;
    std::function<QString()> suggestionSource_;
    std::function<void(int)> suggestionStepper_;
    SendingHooks sendingHooks_;
    // The locator offered in the received-locator field, and what the field
    // held before it; empty when none is offered.
    QString offeredLocator_;
    QString beforeOffer_;
};

} // namespace kvist
